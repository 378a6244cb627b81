// SPYLOG in a whole headless session: the hooks see HELLO's and TICKER's messages, the description
// pipeline names and explains them, and the DOS file gets each summary and detail in the log's format.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "win16/user.h"

using namespace win16::session;

namespace {

class SpyLogSession : public ::testing::Test {
  protected:
    SpyLogSession()
        : drive(std::filesystem::temp_directory_path() / ("spylog-session-" + std::to_string(getpid()))),
          system(Config(drive)) {}
    ~SpyLogSession() override { std::filesystem::remove_all(drive); }

    static SystemConfig Config(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "spylog.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }

    std::string Log(const char* name) {
        std::ifstream in(drive / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path drive;
    System system;
    std::ostringstream report;
};

TEST_F(SpyLogSession, LogsOtherProgramsMessagesWithTheirDetailsButNotItsOwn) {
    // No path on the command line: the default file on C:.
    ASSERT_TRUE(Run("run spylog\nrun hello\nrun ticker\nwait 1100\nmove 190 130\nclick\nkey A\nwait 1000\n")
                    .wentWell())
        << report.str();
    HWND hello = FindWindow("HelloWindow", nullptr);
    HWND spy = FindWindow("SpyLogWindow", nullptr);
    ASSERT_NE(hello, 0);
    ASSERT_NE(spy, 0);
    EXPECT_FALSE(IsWindowVisible(spy));
    const std::string h = std::to_string(hello);

    std::string log = Log("SPYLOG.TXT");
    // Summary with the handle prefix, CR LF, then its detail.
    EXPECT_NE(log.find(h + " WM_KEYDOWN\r\nKey VK_A"), std::string::npos) << log;
    EXPECT_NE(log.find(h + " WM_CHAR\r\nKey a"), std::string::npos) << log;
    EXPECT_NE(log.find(h + " WM_ACTIVATE\r\nActivation Flag WA_CLICKACTIVE"), std::string::npos) << log;
    // TICKER's sends to HELLO cross tasks and pass the WH_CALLWNDPROC hook.
    EXPECT_NE(log.find("\r\n\r\n" + h + " WM_USER+100\r\n"), std::string::npos) << log;
    // Mouse messages are off by default; the receiver's own traffic is never captured.
    EXPECT_EQ(log.find("WM_LBUTTONDOWN"), std::string::npos);
    EXPECT_EQ(log.find("\r\n\r\n" + std::to_string(spy) + " "), std::string::npos);
    EXPECT_EQ(log.find("UM_"), std::string::npos);

    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
    log = Log("SPYLOG.TXT");
    EXPECT_EQ(log.find('\0'), std::string::npos);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.substr(log.size() - 4), "\r\n\r\n");
    EXPECT_NE(log.find(h + " WM_DESTROY\r\n"), std::string::npos)
        << "HELLO's end is logged before the file closes";
}

TEST_F(SpyLogSession, PathFromTheCommandLine) {
    std::filesystem::create_directories(drive / "OUT");
    ASSERT_TRUE(Run("run spylog C:\\OUT\\TRACE.TXT\nrun hello\nkey B\n").wentWell()) << report.str();
    EXPECT_FALSE(std::filesystem::exists(drive / "SPYLOG.TXT"));
    EXPECT_NE(Log("OUT/TRACE.TXT").find(" WM_KEYDOWN\r\nKey VK_B"), std::string::npos);
}

// A disk that fills up: writes past the size limit come back short, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(SpyLogSession, AFullDiskEndsItWithExitCodeOne) {
    {
        FileSizeLimit full(3000);
        ASSERT_TRUE(
            Run("run spylog\nrun hello\nrun ticker\nwait 1100\ntype \"abcdefghij\"\nwait 1000\n").completed)
            << report.str();
        system.shutdown();
    }
    EXPECT_FALSE(system.everyProgramWentWell());
    bool endedBadly = false;
    for (const ProgramRecord& p : system.programs())
        if (p.module == "SPYLOG") endedBadly = p.how == "exit code 1";
    EXPECT_TRUE(endedBadly) << report.str();
    EXPECT_LE(Log("SPYLOG.TXT").size(), 3000u);
}

TEST_F(SpyLogSession, ALogPathThatLeadsOutOfTheDriveEndsItAtOnce) {
    auto outside = drive.parent_path() / ("spylog-outside-" + std::to_string(getpid()));
    std::filesystem::create_directories(outside);
    std::filesystem::create_symlink(outside, drive / "LINK");
    ASSERT_TRUE(Run("run spylog C:\\LINK\\X.TXT\nrun hello\nkey B\n").completed) << report.str();
    system.shutdown();
    EXPECT_FALSE(std::filesystem::exists(outside / "X.TXT"));
    EXPECT_FALSE(system.everyProgramWentWell());
    std::filesystem::remove_all(outside);
}

} // namespace
