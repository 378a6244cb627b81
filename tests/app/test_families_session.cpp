// Every kind of message Msgscope can show, from the programs that make it in ordinary use: with every
// option on, All Windows and an output file, a session of the samples leaves at least one summary of
// each of the fourteen categories in the file.
#include <regex>
#include <set>

#include "msgscope_session.h"

using namespace msgscopetest;

namespace {

// The Options dialog's boxes that start unchecked (the others start checked).
constexpr int kOffAtStart[] = {1000, 1005, 1010, 1011, 1021, 1022, 2012, 2013, 2014, 2015, 2016};

struct Family {
    const char* category;
    std::vector<const char*> summaries; // any one of them will do
};

// Summaries as the file holds them after the window handle; unnamed messages show by number.
const Family kFamilies[] = {
    {"Window", {"WM_CREATE", "WM_PAINT", "WM_SIZE"}},
    {"System", {"WM_SYSCOMMAND", "WM_ENTERIDLE", "WM_WININICHANGE", "WM_SYSCOLORCHANGE"}},
    {"Ctlcolor", {"WM_CTLCOLOR"}},
    {"NonClient", {"WM_MOUSEACTIVATE", "WM_NCMOUSEMOVE", "WM_NCLBUTTONDOWN"}},
    {"MDI", {"WM_MDICREATE", "WM_MDIACTIVATE", "WM_CHILDACTIVATE", "WM_MDIGETACTIVE"}},
    {"Printer", {"WM_SPOOLERSTATUS"}},
    {"Communication", {"Undef. message of # 68"}},
    {"Mouse", {"WM_SETCURSOR", "WM_MOUSEMOVE", "WM_NCHITTEST"}},
    {"Input", {"WM_KEYDOWN", "WM_CHAR", "WM_SYSKEYDOWN"}},
    {"Init", {"WM_INITDIALOG"}},
    {"Timer", {"WM_TIMER", "WM_TIMECHANGE"}},
    {"Clipboard", {"WM_DRAWCLIPBOARD", "WM_DESTROYCLIPBOARD", "WM_RENDERFORMAT", "WM_COPY", "WM_PASTE"}},
    {"DDE", {"WM_DDE_INITIATE", "WM_DDE_ACK", "WM_DDE_ADVISE", "WM_DDE_DATA"}},
    {"Other", {"WM_COMMAND", "WM_USER+"}},
};

class Families : public MsgscopeSession {
  protected:
    // The summaries of the file: each text of it that starts with a window handle.
    std::set<std::string> Summaries(const std::string& text) {
        static const std::regex summary("^-?[0-9]+ (.+?) ?$");
        std::set<std::string> names;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            std::smatch m;
            const std::string line = text.substr(at, end - at);
            if (std::regex_match(line, m, summary)) names.insert(m[1]);
            at = end + 2;
        }
        return names;
    }
    // Runs a program and makes its window the active one by a click into its client area.
    void RunAndClick(const std::string& module, const char* title) {
        Do("run " + module + "\nwait 500\n");
        HWND hwnd = Window(title);
        ASSERT_NE(hwnd, 0) << title << "\n" << report.str();
        Do(ClickInto(hwnd, 30, 30));
    }
};

TEST_F(Families, EveryCategoryOfMessageReachesTheOutputFileFromOrdinaryUse) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello"}));
    Do(ActivateMain() + kOptions);
    HWND dialog = Window("Options");
    ASSERT_NE(dialog, 0);
    std::string script;
    for (int id : kOffAtStart)
        script += ClickItem(dialog, id);
    Do(script + TypeInto(dialog, 1007, "C:\\\\ALL.TXT") + ClickItem(dialog, 1));
    Do(ActivateMain() + kAllWindows);

    // A timer and messages of a program's own (TICKER), typed text over the null-modem pair
    // (TERMINAL twice), a dialog box (TERMINAL's settings), a printed page (PRINTMAN), a DDE conversation
    // (DDECLIENT starts DDESERVER), MDI children (MDIDEMO), the clipboard changing hands, and the mouse and
    // keys on the way.
    Do("run ticker\nwait 1500\n");
    ASSERT_NO_FATAL_FAILURE(RunAndClick("terminal", "Terminal - COM1"));
    ASSERT_NO_FATAL_FAILURE(RunAndClick("terminal", "Terminal - COM2"));
    Do("type \"hello\"\nwait 500\n");
    // Each TERMINAL copies its screen: the second copy takes the clipboard from the first.
    Do("key Alt+E\nkey C\nwait 300\n" + ClickInto(Window("Terminal - COM1"), 30, 30) +
       "key Alt+E\nkey C\nwait 300\n");
    Do("key Alt+S\nkey C\nwait 300\nkey Escape\nwait 300\n");
    ASSERT_NO_FATAL_FAILURE(RunAndClick("printman", "Print Manager"));
    Do("key Alt+P\nkey T\nwait 1500\n");
    Do("run ddeclient\nwait 2000\n");
    ASSERT_NO_FATAL_FAILURE(RunAndClick("mdidemo", "MDI Demo"));
    Do("key Alt+F\nkey N\nwait 500\n");
    // The pointer over HELLO's caption, then a click into it: non-client mouse messages, activation.
    RECT r;
    GetWindowRect(hello, &r);
    Do("move " + Point(r.left + 40, r.top + 8) + "\nwait 200\n" + ClickInto(hello, 20, 20) +
       "key A\nwait 300\n");

    const std::set<std::string> seen = Summaries(File("ALL.TXT"));
    ASSERT_FALSE(seen.empty()) << File("ALL.TXT").substr(0, 2000);
    for (const Family& f : kFamilies) {
        bool found = false;
        for (const char* name : f.summaries)
            for (const std::string& s : seen)
                found = found || s == name || (std::string(name).back() == '+' && s.rfind(name, 0) == 0);
        EXPECT_TRUE(found) << f.category << ": none of its messages is in the file";
    }
    // The records a message points to are read and shown in its detail, right after its summary.
    const std::string file = File("ALL.TXT");
    const char* details[] = {
        R"(-?[0-9]+ WM_MDICREATE\r\nMDICREATESTRUCT parameters: \r\n szClass = MdiDemoDocument \r\n szTitle = Document [0-9]+ )",
        R"(-?[0-9]+ WM_DDE_INITIATE\r\nIssuing Window = [0-9]+ \r\n, HIWORD\(lParam\) = -?[0-9]+ )",
        R"(-?[0-9]+ WM_DESTROYCLIPBOARD\r\nClipboard Emptied)",
        R"(-?[0-9]+ Undef\. message of # 68\r\n)",
    };
    for (const char* detail : details)
        EXPECT_TRUE(std::regex_search(file, std::regex(detail))) << detail;
}

} // namespace
