// Two Msgscope instances in one headless session: each has its own main window and log, and both
// watch through the one TAPHOOK, whose first receiver stays: what the second one watches is logged by
// the first.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

namespace {

constexpr WPARAM kAllWindows = 40001;
constexpr WPARAM kSpyOff = 40004;
constexpr int kLogList = 10;
constexpr UINT kProbe = WM_USER + 321;

class TwoMsgscopes : public ::testing::Test {
  protected:
    TwoMsgscopes() : drive(MakeDrive()), system(Config(drive)) {}
    ~TwoMsgscopes() override {
        system.shutdown();
        std::filesystem::remove_all(drive);
    }

    static std::filesystem::path MakeDrive() {
        auto dir = std::filesystem::temp_directory_path() / ("two-msgscopes-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "HELP");
        std::ofstream(dir / "HELP" / "MX.HLP") << "help\n"; // it only has to exist
        return dir;
    }
    static win16::session::SystemConfig Config(const std::filesystem::path& dir) {
        win16::session::SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    void Do(const std::string& text) {
        auto parsed = win16::session::ParseScript(text, "two.script");
        ASSERT_TRUE(std::holds_alternative<win16::session::Script>(parsed));
        ASSERT_TRUE(win16::session::ScriptRunner(system, report)
                        .run(std::get<win16::session::Script>(parsed))
                        .wentWell())
            << report.str();
    }

    // The Msgscope main window that is not `other`.
    static HWND MainWindowBesides(HWND other) {
        char name[32];
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w != other && GetClassName(w, name, sizeof name) && std::string(name) == "MXWindowsInfo")
                return w;
        return 0;
    }
    static LRESULT Lines(HWND main) { return SendMessage(GetDlgItem(main, kLogList), LB_GETCOUNT, 0, 0); }

    std::filesystem::path drive;
    win16::session::System system;
    std::ostringstream report;
};

TEST_F(TwoMsgscopes, EachHasItsOwnMainWindowAndTheFirstReceiverLogsForBoth) {
    Do("run hello\nrun msgscope\n");
    HWND first = MainWindowBesides(0);
    ASSERT_NE(first, 0) << report.str();
    Do("run msgscope\n");
    HWND second = MainWindowBesides(first);
    ASSERT_NE(second, 0) << report.str();
    HWND hello = FindWindow("HelloWindow", nullptr);
    ASSERT_NE(hello, 0);
    ASSERT_NE(GetDlgItem(first, kLogList), GetDlgItem(second, kLogList));

    // The first instance watches first, so its main window becomes the library's receiver.
    SendMessage(first, WM_COMMAND, kAllWindows, 0);
    SendMessage(first, WM_COMMAND, kSpyOff, 0);
    Do("wait 100\n");
    LRESULT before = Lines(first);
    EXPECT_EQ(Lines(second), 0);

    // The second instance's own main window asks to watch; its data name its own main window, and
    // the library keeps sending to the first.
    SendMessage(second, WM_COMMAND, kAllWindows, 0);
    PostMessage(hello, kProbe, 0, 0);
    Do("wait 100\n");
    EXPECT_GT(Lines(first), before);
    EXPECT_EQ(Lines(second), 0);
    SendMessage(second, WM_COMMAND, kSpyOff, 0);
}

} // namespace
