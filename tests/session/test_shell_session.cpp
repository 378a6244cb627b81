// The shell's side of a session, in whole headless sessions driven as a person would: the Task List on
// Ctrl+Esc, "Switch To..." and a double click on the desktop, and the ways a session ends (ExitWindows
// with every window asked, the shell ending, no program left to show). TSSESS writes down the keys it
// gets and the session messages with its answers.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "session/options.h"
#include "session/script_runner.h"
#include "session/session.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace win16::session;
namespace fs = std::filesystem;

namespace {

fs::path TestDrive() {
    return fs::temp_directory_path() / ("shell-session-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShellSession : public ::testing::Test {
  protected:
    ShellSession() : drive(TestDrive()), system(Config(drive)) {}
    ~ShellSession() override { fs::remove_all(drive); }

    static SystemConfig Config(const fs::path& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "shell.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }

    std::string Title(HWND hwnd) {
        char text[80] = "";
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    std::string ActiveTitle() { return Title(system.user().active); }
    HWND Find(const char* title) { return FindWindow(nullptr, title); }
    RECT Rect(const char* title) {
        RECT rc{};
        GetWindowRect(Find(title), &rc);
        return rc;
    }

    fs::path drive;
    System system;
    std::ostringstream report;
};

TEST_F(ShellSession, TheTaskListOpensOnCtrlEscSwitchToAndADoubleClickOnTheDesktop) {
    const struct {
        const char* how;
        const char* lines;
    } ways[] = {
        {"Ctrl+Esc", "key Ctrl+Esc\n"},
        {"the system menu's Switch To...", "key Alt+Space\nkey W\n"},
        {"a double click on the desktop", "move 600 400\ndblclick\n"},
    };
    ASSERT_TRUE(Run("run tssess\nexpect window \"TsSess A\"\n").wentWell()) << report.str();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        EXPECT_TRUE(Run(std::string(way.lines) +
                        "expect window \"Task List\"\nkey Esc\nexpect no window \"Task List\"\n"
                        // Back to the recorder for the next way in.
                        "move 100 100\nclick\nwait 600\n")
                        .wentWell())
            << report.str();
    }
    // Ctrl+Esc never reached the active program, neither as Esc nor as a character.
    const std::string keys = ReadFile(drive / "A.TXT");
    EXPECT_EQ(keys.find("WM_KEYDOWN 27"), std::string::npos) << keys;
    EXPECT_EQ(keys.find("WM_CHAR 27"), std::string::npos) << keys;
    // Esc itself still reaches it when Ctrl is up.
    ASSERT_TRUE(Run("key Esc\n").wentWell());
    EXPECT_NE(ReadFile(drive / "A.TXT").find("WM_CHAR 27"), std::string::npos);
}

TEST_F(ShellSession, SwitchToBringsUpTheChosenWindowAndEndTaskClosesIt) {
    ASSERT_TRUE(Run("run hello\nrun ticker\nrun tssess\n"
                    // The list runs topmost first: TsSess A, Ticker, Hello. The last one, an icon first.
                    "move 100 100\nkey Alt+Space\nkey N\n"
                    "key Ctrl+Esc\nkey End\nkey Enter\nexpect no window \"Task List\"\n")
                    .wentWell())
        << report.str();
    EXPECT_EQ(ActiveTitle(), "Hello");
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), Find("Hello"));

    ASSERT_TRUE(
        Run("key Ctrl+Esc\nkey Down\nkey Alt+E\nexpect no window \"Ticker\"\nexpect window \"Hello\"\n")
            .wentWell())
        << report.str();
    // Minimized, then switched to: it came back as a window.
    ASSERT_TRUE(Run("key Ctrl+Esc\nkey End\nkey Enter\n").wentWell());
    EXPECT_EQ(ActiveTitle(), "TsSess A");
    EXPECT_FALSE(IsIconic(Find("TsSess A")));
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(ShellSession, CascadeAndTileLayTheWindowsOverTheScreen) {
    ASSERT_TRUE(Run("run tssess A\nrun tssess B\nrun tssess C\nkey Ctrl+Esc\nkey Alt+T\n").wentWell())
        << report.str();
    // Three windows tile as two columns: A alone on the left, B over C on the right, above the icons.
    const INT bottom = static_cast<INT>(GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING));
    const INT half = static_cast<INT>(bottom / 2);
    const struct {
        const char* title;
        RECT rc;
    } tiled[] = {
        {"TsSess C", {0, 0, 320, bottom}},
        {"TsSess B", {320, 0, 640, half}},
        {"TsSess A", {320, half, 640, bottom}},
    };
    for (const auto& t : tiled) {
        SCOPED_TRACE(t.title);
        RECT rc = Rect(t.title);
        EXPECT_EQ(rc.left, t.rc.left);
        EXPECT_EQ(rc.top, t.rc.top);
        EXPECT_EQ(rc.right, t.rc.right);
        EXPECT_EQ(rc.bottom, t.rc.bottom);
    }
    // Cascaded, each a caption further down and right than the one behind it, the topmost in front.
    ASSERT_TRUE(Run("key Ctrl+Esc\nkey Alt+C\n").wentWell());
    RECT front = Rect("TsSess C"), middle = Rect("TsSess B"), back = Rect("TsSess A");
    const INT step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(back.left, 0);
    EXPECT_EQ(back.top, 0);
    EXPECT_EQ(middle.left, step);
    EXPECT_EQ(front.top, 2 * step);
    EXPECT_EQ(front.right - front.left, back.right - back.left);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), Find("TsSess C"));
}

TEST_F(ShellSession, ExitWindowsAsksEveryWindowAndOneRefusalKeepsTheSession) {
    ASSERT_TRUE(Run("run tssess A\nrun tssess B /refuse\nkey Alt+Esc\nkey F2\n").wentWell()) << report.str();
    EXPECT_EQ(system.over(), SessionOver::No);
    // A, on top, agreed; B refused: A hears the session goes on, B is not told again.
    const std::string a = ReadFile(drive / "A.TXT"), b = ReadFile(drive / "B.TXT");
    EXPECT_NE(a.find("WM_QUERYENDSESSION -> 1\r\n"), std::string::npos) << a;
    EXPECT_NE(a.find("WM_ENDSESSION 0\r\nExitWindows 0\r\n"), std::string::npos) << a;
    EXPECT_NE(b.find("WM_QUERYENDSESSION -> 0\r\n"), std::string::npos) << b;
    EXPECT_EQ(b.find("WM_ENDSESSION"), std::string::npos) << b;
}

TEST_F(ShellSession, ExitWindowsEndsTheSessionOnceAllAgree) {
    ASSERT_TRUE(Run("run tssess A\nrun tssess B\nkey F2\n"
                    // Never played: the session is over.
                    "expect window \"No such window\"\n")
                    .wentWell())
        << report.str();
    EXPECT_EQ(system.over(), SessionOver::ExitWindows);
    system.shutdown();
    for (const char* file : {"A.TXT", "B.TXT"}) {
        SCOPED_TRACE(file);
        const std::string text = ReadFile(drive / file);
        EXPECT_NE(text.find("WM_QUERYENDSESSION -> 1\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("WM_ENDSESSION 1\r\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("ExitWindows"), std::string::npos) << text;
    }
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(ShellSession, AWindowlessProgramDoesNotKeepAnEmptyDesktop) {
    ASSERT_TRUE(Run("run spylog C:\\SPY.TXT\nrun hello\n").wentWell()) << report.str();
    EXPECT_FALSE(system.noProgramShown());
    ASSERT_TRUE(Run("key Alt+F4\nexpect no window \"Hello\"\n").wentWell()) << report.str();
    EXPECT_TRUE(system.noProgramShown());
    EXPECT_TRUE(system.anyProgramRunning());
}

// The whole command: the session's exit status and where it stops.
class ShellCommand : public ::testing::Test {
  protected:
    ShellCommand() : drive(TestDrive()) { fs::create_directories(drive); }
    ~ShellCommand() override { fs::remove_all(drive); }

    int Session(SessionOptions options, const std::string& script) {
        fs::path file = drive / "session.script";
        std::ofstream(file) << script;
        options.backend = BackendChoice::Headless;
        options.drives.push_back({'C', drive.string()});
        options.script = file.string();
        return RunSession(options, report);
    }

    fs::path drive;
    std::ostringstream report;
};

TEST_F(ShellCommand, TheSessionEndsWithItsShell) {
    SessionOptions options;
    options.shell = ProgramToRun{"tssess", "S"};
    options.programs.push_back({"hello", ""});
    EXPECT_EQ(Session(options, "expect window \"Hello\"\nkey Alt+Esc\nkey Alt+F4\n"
                               "expect window \"No such window\"\n"),
              kSessionWentWell)
        << report.str();
    EXPECT_NE(report.str().find("the shell ended"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("hello: ended with the session"), std::string::npos) << report.str();
}

TEST_F(ShellCommand, OptionsTakeOneShell) {
    auto parsed = ParseOptions({"--shell", "progman", "/min", "--run", "hello"});
    ASSERT_TRUE(std::holds_alternative<SessionOptions>(parsed));
    const auto& o = std::get<SessionOptions>(parsed);
    ASSERT_TRUE(o.shell);
    EXPECT_EQ(o.shell->module, "progman");
    EXPECT_EQ(o.shell->arguments, "/min");
    EXPECT_EQ(o.programs.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions({"--shell", "a", "--shell", "b"})));
    EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions({"--shell"})));
}

} // namespace
