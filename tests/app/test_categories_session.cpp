// MSGSCOPE watching All Windows with every option on, while the samples are used as a person uses them:
// the output file holds messages of each category the Options dialog names, but MDI, for which no
// sample has a frame yet.
#include <algorithm>
#include <cstring>

#include "msgscope_session.h"

using namespace msgscopetest;

namespace {

class Categories : public MsgscopeSession {
  protected:
    // A click on the window's caption where nothing covers it: it becomes the active window for keys.
    std::string Activate(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        for (INT x = r.left + 24; x < r.right - 40; x += 4) {
            POINT p{x, static_cast<INT>(r.top + 8)};
            if (WindowFromPoint(p) == hwnd) return "move " + Point(p.x, p.y) + "\nclick\nwait 600\n";
        }
        ADD_FAILURE() << "the window is covered";
        return "";
    }
    // The top-level windows of a class, in the order they are found.
    static std::vector<HWND> OfClass(const char* className) {
        std::vector<HWND> found;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char name[64] = "";
            GetClassName(h, name, sizeof name);
            if (lstrcmpi(name, className) == 0) found.push_back(h);
        }
        return found;
    }
};

TEST_F(Categories, AllWindowsWithEveryOptionLogsEachCategoryToTheFile) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker", "ddeclient", "printman", "terminal", "terminal"}));
    HWND printman = FindWindow(PRINTMANAGER_CLASS, nullptr);
    ASSERT_NE(printman, 0);
    const std::vector<HWND> terminals = OfClass("TerminalWindow");
    ASSERT_EQ(terminals.size(), 2u);
    // The four windows used side by side, in front of the others.
    const struct {
        HWND hwnd;
        INT x, y;
    } tiles[] = {{main, 0, 0}, {printman, 320, 0}, {terminals[0], 0, 240}, {terminals[1], 320, 240}};
    for (const auto& t : tiles)
        SetWindowPos(t.hwnd, HWND_TOP, t.x, t.y, 320, 240, SWP_NOACTIVATE);

    // Every box that starts unchecked is checked (Mouse, Clipboard, DDE, Non-client, Control colour,
    // Notification, Timer, Communication, MDI, Printer, All idles), and the log goes to a file.
    Do(ActivateMain() + kOptions);
    HWND dialog = Window("Options");
    ASSERT_NE(dialog, 0);
    std::string options;
    for (int id : {1000, 1005, 1010, 1011, 1021, 1022, 2012, 2013, 2014, 2015, 2016})
        if (!IsDlgButtonChecked(dialog, id)) options += ClickItem(dialog, id);
    Do(options + TypeInto(dialog, 1007, "C:\\\\ALL.TXT") + ClickItem(dialog, 1));
    Do(ActivateMain() + kAllWindows);

    // The Print Manager prints its test page, from its menu.
    Do(Activate(printman) + "key Alt+P\nkey T\nwait 300\n");
    // One terminal types to the other, opens its settings dialog and leaves it, and each copies its
    // screen, so the second copy takes the clipboard from the first.
    Do(Activate(terminals[0]) + "type \"hi\"\nwait 300\n" +
       "key Alt+S\nkey C\nwait 100\nkey Esc\nwait 100\nkey Alt+E\nkey C\n");
    Do(Activate(terminals[1]) + "key Alt+E\nkey C\nwait 2000\n");
    // Spy Off closes the file.
    Do(ActivateMain() + kSpyOff);

    const std::string file = File("ALL.TXT");
    ASSERT_FALSE(file.empty());
    auto logged = [&](const char* name) {
        for (std::size_t at = file.find(name); at != std::string::npos; at = file.find(name, at + 1)) {
            const char next = at + std::strlen(name) < file.size() ? file[at + std::strlen(name)] : '\r';
            if (next == ' ' || next == '\r') return true;
        }
        return false;
    };
    struct Category {
        const char* name;
        std::vector<const char*> messages; // any one will do
    } categories[] = {
        {"Mouse", {"WM_MOUSEMOVE", "WM_LBUTTONDOWN", "WM_SETCURSOR"}},
        {"Input", {"WM_KEYDOWN", "WM_CHAR"}},
        {"Window", {"WM_PAINT", "WM_ACTIVATE", "WM_SETFOCUS"}},
        {"Init", {"WM_INITMENU", "WM_INITMENUPOPUP", "WM_INITDIALOG"}},
        {"System", {"WM_SYSCOMMAND"}},
        {"Clipboard", {"WM_DESTROYCLIPBOARD"}},
        {"DDE", {"WM_DDE_DATA", "WM_DDE_ACK"}},
        {"Non-client", {"WM_NCHITTEST", "WM_NCLBUTTONDOWN", "WM_NCPAINT"}},
        {"Control colour", {"WM_CTLCOLOR"}},
        {"Timer", {"WM_TIMER"}},
        // The catalogue has no name for it.
        {"Communication", {"Undef. message of # 68"}},
        {"Printer", {"WM_SPOOLERSTATUS"}},
        {"Other", {"WM_USER+100"}},
    };
    for (const Category& c : categories)
        EXPECT_TRUE(std::any_of(c.messages.begin(), c.messages.end(), logged)) << c.name;
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

} // namespace
