// A whole headless session with MSGSCOPE: C: is a folder of its own holding HELP\MX.HLP (the program
// finds its help file relative to its current directory), scripts give the input, and the checks
// read the log list, the files on C: and the screen. Shared by the suites that drive the program.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

namespace msgscopetest {

// The menu commands as a person gives them with the keyboard (the main window active).
inline constexpr const char* kSpyOff = "key Alt+S\nkey S\n";
inline constexpr const char* kExit = "key Alt+S\nkey E\n";
inline constexpr const char* kWindow = "key Alt+W\nkey W\n";
inline constexpr const char* kAllWindows = "key Alt+W\nkey A\n";
inline constexpr const char* kWindowNumber = "key Alt+W\ntype \"#\"\n";
inline constexpr const char* kClearWindow = "key Alt+W\nkey C\n";
inline constexpr const char* kOptions = "key Alt+O\n";
inline constexpr const char* kIncludeCommand = "key Alt+I\nkey W\n";
inline constexpr const char* kIncludeMain = "key Alt+I\nkey M\n";
// "Help" has no mnemonic: the Spy popup, then one to the left, which wraps round to Help.
inline constexpr const char* kAbout = "key Alt+S\nkey Left\nkey A\n";
inline constexpr const char* kHelp = "key Alt+S\nkey Left\nkey H\n";

inline std::string Point(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

class MsgscopeSession : public ::testing::Test {
  protected:
    explicit MsgscopeSession(bool withHelpFile = true)
        : drive(MakeDrive(withHelpFile)), system(Config(drive)) {}
    ~MsgscopeSession() override {
        system.shutdown();
        std::filesystem::remove_all(drive);
    }

    // A folder for C: of this test alone, with the help file where the program looks for it.
    static std::filesystem::path MakeDrive(bool withHelpFile) {
        static std::atomic<int> serial{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("msgscope-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (withHelpFile) {
            std::filesystem::create_directories(dir / "HELP");
            std::error_code error;
            std::filesystem::copy_file(MSGSCOPE_HELP_FILE, dir / "HELP" / "MX.HLP", error);
            // Without the compiled help the program only needs the file to exist.
            if (error) std::ofstream(dir / "HELP" / "MX.HLP") << "help\n";
        }
        return dir;
    }
    static win16::session::SystemConfig Config(const std::filesystem::path& dir) {
        win16::session::SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    win16::session::ScriptResult Run(const std::string& text) {
        auto parsed = win16::session::ParseScript(text, "msgscope.script");
        if (auto* e = std::get_if<win16::session::ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return win16::session::ScriptResult{false};
        }
        return win16::session::ScriptRunner(system, report).run(std::get<win16::session::Script>(parsed));
    }
    // Runs the script and fails the test when a line could not be carried out or a check failed.
    void Do(const std::string& text) {
        ASSERT_TRUE(Run(text).wentWell()) << report.str() << "\nin:\n" << text;
    }

    // Starts the programs named (samples first, then msgscope, which is then active) and finds the
    // main window and its log list.
    void Start(const std::vector<std::string>& samples = {"hello"}) {
        std::string script;
        for (const std::string& s : samples)
            script += "run " + s + "\n";
        script += "run msgscope\n";
        Do(script);
        main = FindWindow("MXWindowsInfo", nullptr);
        ASSERT_NE(main, 0) << report.str();
        list = GetDlgItem(main, 10);
        ASSERT_NE(list, 0);
        hello = FindWindow("HelloWindow", nullptr);
        ticker = FindWindow("TickerWindow", nullptr);
    }

    // A click on the main window's caption, where no other window covers it (else on its bottom
    // border), makes it the active window, for the menu keys. The place is found now: put it first in
    // the script it goes into.
    std::string ActivateMain() {
        RECT r;
        GetWindowRect(main, &r);
        for (INT y : {static_cast<INT>(r.top + 8), static_cast<INT>(r.bottom - 2)})
            for (INT x = r.left + 24; x < r.right - 40; x += 4) {
                POINT p{x, y};
                if (WindowFromPoint(p) == main) return "move " + Point(p.x, p.y) + "\nclick\nwait 600\n";
            }
        ADD_FAILURE() << "the main window is covered";
        return "";
    }
    // A click into a window at a point of its client area (client coordinates), then a pause that keeps
    // the next click from making a double click.
    std::string ClickInto(HWND hwnd, int x, int y) {
        POINT p{static_cast<INT>(x), static_cast<INT>(y)};
        ClientToScreen(hwnd, &p);
        return "move " + Point(p.x, p.y) + "\nclick\nwait 600\n";
    }
    std::string ClickItem(HWND dialog, int id) {
        HWND item = GetDlgItem(dialog, id);
        RECT r;
        GetClientRect(item, &r);
        return ClickInto(item, r.right / 2, r.bottom / 2);
    }
    // Replaces the text of an edit field of a dialog with text typed in.
    std::string TypeInto(HWND dialog, int id, const std::string& text) {
        std::string script = ClickItem(dialog, id) + "key End\nkey Shift+Home\nkey Delete\n";
        if (!text.empty()) script += "type \"" + text + "\"\n";
        return script;
    }
    // The one top-level window of that title now, 0 for none.
    static HWND Window(const char* title) { return FindWindow(nullptr, title); }

    // Window #: the dialog, the number typed, OK.
    void WatchByNumber(const std::string& number) {
        Do(ActivateMain() + kWindowNumber);
        HWND dialog = Window("Window Number");
        ASSERT_NE(dialog, 0) << report.str();
        Do(TypeInto(dialog, 100, number) + ClickItem(dialog, 1));
        ASSERT_EQ(Window("Window Number"), 0);
    }

    // The log list as it stands.
    int Count() { return static_cast<INT>(SendMessage(list, LB_GETCOUNT, 0, 0)); }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, 256);
        FarPtr<char> buffer = GlobalLock(block);
        for (int i = 0, n = Count(); i < n; ++i) {
            char text[256] = "";
            if (SendMessage(list, LB_GETTEXTLEN, i, 0) < 256) {
                SendMessage(list, LB_GETTEXT, i, static_cast<LPARAM>(buffer.value()));
                win16::FarReadText(buffer.value(), text, 255);
            }
            lines.push_back(text);
        }
        GlobalUnlock(block);
        GlobalFree(block);
        return lines;
    }
    std::string Detail(int line) {
        char text[512] = "";
        win16::FarReadText(static_cast<SEGPTR>(SendMessage(list, LB_GETITEMDATA, line, 0)), text, 511);
        return text;
    }
    // How many lines are exactly this text.
    int CountOf(const std::string& line) {
        int n = 0;
        for (const std::string& l : Lines())
            n += l == line;
        return n;
    }
    // How many lines begin with the window's handle, as summaries with handles do.
    int LinesOf(HWND hwnd) {
        const std::string prefix = std::to_string(static_cast<INT>(hwnd)) + " ";
        int n = 0;
        for (const std::string& l : Lines())
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::string File(const std::string& name) {
        std::ifstream in(drive / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string AllLines() {
        std::string all;
        for (const std::string& l : Lines())
            all += l + "\n";
        return all;
    }

    std::filesystem::path drive;
    win16::session::System system;
    std::ostringstream report;
    HWND main = 0;
    HWND list = 0;
    HWND hello = 0;
    HWND ticker = 0;
};

} // namespace msgscopetest
