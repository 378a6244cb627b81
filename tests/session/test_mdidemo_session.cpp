// MDIDEMO in a whole headless session, driven by real keys and clicks: a document made from the File
// menu, the documents tiled, one maximized by its caption button (the frame's bar then shows its system
// menu and restore button, the caption its title), restored from the bar, cycled with Ctrl+F6 and closed
// with Ctrl+F4, its system menu opened with Alt+minus, while a system-wide hook records what the MDI windows
// are sent.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "win16/farptr.h"
#include "win16/gdi.h"
#include "win16/user.h"
#include "windows.h"

using namespace win16::session;

namespace {

struct Sent {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Sent> sent;
HHOOK hook = 0;

LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    if ((cwp.message >= WM_MDICREATE && cwp.message <= WM_MDISETMENU) || cwp.message == WM_INITMENUPOPUP)
        sent.push_back({cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam});
    return CallNextHookEx(hook, code, wParam, lParam);
}

class MdiDemoSession : public ::testing::Test {
  protected:
    void SetUp() override {
        sent.clear();
        ASSERT_TRUE(Run("run mdidemo\nexpect window \"MDI Demo\"\n").wentWell()) << report.str();
        frame = FindWindow("MdiDemoFrame", nullptr);
        ASSERT_NE(frame, 0);
        client = GetWindow(frame, GW_CHILD);
        ASSERT_NE(client, 0);
        hook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
    }
    void TearDown() override {
        if (hook) UnhookWindowsHookEx(hook);
        hook = 0;
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "mdidemo.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }
    void Click(POINT pt) {
        ASSERT_TRUE(Run("wait 600\nmove " + std::to_string(pt.x) + " " + std::to_string(pt.y) + "\nclick\n")
                        .wentWell())
            << report.str();
    }
    void Keys(const std::string& keys) {
        std::string script;
        std::istringstream in(keys);
        for (std::string key; in >> key;)
            script += "key " + key + "\n";
        ASSERT_TRUE(Run(script).wentWell()) << report.str();
    }

    HWND Active() const { return static_cast<HWND>(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0))); }
    std::vector<HWND> Documents() const {
        std::vector<HWND> out;
        for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            out.push_back(h);
        return out;
    }
    static std::string Text(HWND hwnd) {
        char t[128] = "";
        GetWindowText(hwnd, t, sizeof t);
        return t;
    }
    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }
    // A child's caption button: the rightmost box of its caption.
    static POINT MaximizeBox(HWND child) {
        RECT r;
        GetWindowRect(child, &r);
        INT edge = GetSystemMetrics(SM_CXFRAME);
        return POINT{static_cast<INT>(r.right - edge - GetSystemMetrics(SM_CXSIZE) / 2),
                     static_cast<INT>(r.top + edge + GetSystemMetrics(SM_CYCAPTION) / 2)};
    }
    // The frame's menu bar, in screen coordinates.
    RECT Bar() const {
        RECT w, c;
        GetWindowRect(frame, &w);
        GetWindowRect(client, &c);
        INT edge = GetSystemMetrics(SM_CXFRAME);
        return RECT{static_cast<INT>(w.left + edge),
                    static_cast<INT>(c.top - GetSystemMetrics(SM_CYMENU) - 1),
                    static_cast<INT>(w.right - edge), static_cast<INT>(c.top - 1)};
    }
    int Count(UINT message) const {
        int n = 0;
        for (const Sent& s : sent)
            n += s.message == message;
        return n;
    }

    System system;
    std::ostringstream report;
    HWND frame = 0, client = 0;
};

TEST_F(MdiDemoSession, DocumentMadeTiledMaximizedRestoredCycledAndClosed) {
    ASSERT_EQ(Documents().size(), 1u) << "it starts with one document";
    HWND first = Active();
    EXPECT_EQ(Text(first), "Document 1");

    // File New with the mouse: the File menu, then its first item.
    const RECT bar = Bar();
    Click(POINT{static_cast<INT>(bar.left + 12), static_cast<INT>(bar.top + 9)});
    Click(POINT{static_cast<INT>(bar.left + 20), static_cast<INT>(bar.bottom + 10)});
    ASSERT_EQ(Documents().size(), 2u) << report.str();
    HWND second = Active();
    EXPECT_EQ(Text(second), "Document 2");
    ASSERT_EQ(Count(WM_MDICREATE), 1);
    EXPECT_EQ(sent.back().message, WM_MDIGETACTIVE);
    // The new document's activation: the first told it is deactivated, the second that it is active.
    std::vector<Sent> activations;
    for (const Sent& s : sent)
        if (s.message == WM_MDIACTIVATE) activations.push_back(s);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, first);
    EXPECT_EQ(activations[0].wParam, FALSE);
    EXPECT_EQ(activations[0].lParam, MAKELONG(second, first));
    EXPECT_EQ(activations[1].hwnd, second);
    EXPECT_EQ(activations[1].wParam, TRUE);
    EXPECT_EQ(activations[1].lParam, MAKELONG(second, first));

    // Window Tile from the keyboard: side by side, filling the client.
    Keys("Alt+W T");
    EXPECT_EQ(Count(WM_MDITILE), 1);
    RECT a, b, area;
    GetWindowRect(second, &a);
    GetWindowRect(first, &b);
    GetWindowRect(client, &area);
    EXPECT_EQ(a.left, area.left);
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(b.right, area.right);
    EXPECT_EQ(a.top, b.top);

    // A click inside the first document activates it (the client hears of it through WM_PARENTNOTIFY),
    // a click on the second one's caption the second, and the first one's maximize box maximizes it.
    Click(POINT{static_cast<INT>((b.left + b.right) / 2), static_cast<INT>((b.top + b.bottom) / 2)});
    EXPECT_EQ(Active(), first);
    EXPECT_EQ(GetFocus(), first);
    Click(POINT{static_cast<INT>((a.left + a.right) / 2), static_cast<INT>(a.top + 12)});
    EXPECT_EQ(Active(), second);
    Click(POINT{static_cast<INT>((b.left + b.right) / 2), static_cast<INT>(b.top + 12)});
    EXPECT_EQ(Active(), first);
    Click(MaximizeBox(first));
    EXPECT_TRUE(IsZoomed(first)) << report.str();
    EXPECT_EQ(Count(WM_MDIMAXIMIZE), 1);
    HMENU menu = GetMenu(frame);
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(GetSubMenu(menu, 0), GetSystemMenu(first, FALSE));
    EXPECT_EQ(GetMenuItemID(menu, 4), UINT{SC_RESTORE});
    EXPECT_EQ(Text(frame), "MDI Demo - [Document 1]");
    // On the screen: the system-menu box at the bar's left end, the restore button at its right.
    const RECT zoomedBar = Bar();
    EXPECT_EQ(Pixel(zoomedBar.left + 2, zoomedBar.top + 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(zoomedBar.right - 6, zoomedBar.top + 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(zoomedBar.left + 40, zoomedBar.top + 3), GetSysColor(COLOR_MENU));

    // Alt+minus drops the document's system menu from the bar, not from its hidden caption.
    sent.clear();
    Keys("Alt+Subtract");
    ASSERT_GE(Count(WM_INITMENUPOPUP), 1) << report.str();
    EXPECT_EQ(static_cast<HMENU>(sent.back().wParam), GetSystemMenu(first, FALSE));
    HWND dropped = FindWindow("#32768", nullptr);
    ASSERT_NE(dropped, HWND(0));
    RECT popup;
    GetWindowRect(dropped, &popup);
    EXPECT_EQ(popup.left, zoomedBar.left);
    EXPECT_GE(popup.top, zoomedBar.bottom - 1);
    EXPECT_NE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_HILITE, 0u) << "the bar's first item is lit";
    // Right goes on along the frame's bar to its File menu.
    Keys("Right");
    EXPECT_EQ(static_cast<HMENU>(sent.back().wParam), GetSubMenu(menu, 1));
    Keys("Esc Esc");
    EXPECT_EQ(FindWindow("#32768", nullptr), HWND(0));

    // The restore button in the bar.
    Click(POINT{static_cast<INT>(zoomedBar.right - 10), static_cast<INT>(zoomedBar.top + 9)});
    EXPECT_FALSE(IsZoomed(first)) << report.str();
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(Text(frame), "MDI Demo");
    EXPECT_EQ(Pixel(zoomedBar.left + 2, zoomedBar.top + 3), GetSysColor(COLOR_MENU));

    // Ctrl+F6 goes to the next document, Ctrl+F4 closes it.
    sent.clear();
    Keys("Ctrl+F6");
    EXPECT_EQ(Active(), second);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().message, WM_MDINEXT);
    Keys("Ctrl+F4");
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(Count(WM_MDIDESTROY), 1);
    EXPECT_EQ(Active(), first);
    EXPECT_EQ(Documents(), std::vector<HWND>{first});

    // Alt+minus opens the document's own system menu.
    sent.clear();
    Keys("Alt+Subtract");
    ASSERT_EQ(Count(WM_INITMENUPOPUP), 1) << report.str();
    EXPECT_EQ(sent.back().hwnd, first);
    EXPECT_EQ(static_cast<HMENU>(sent.back().wParam), GetSystemMenu(first, FALSE));
    Keys("Esc Esc");

    // Window Close All, then the frame is closed.
    Keys("Alt+W L");
    EXPECT_TRUE(Documents().empty());
    Keys("Alt+F4");
    EXPECT_FALSE(IsWindow(frame));
}

} // namespace

namespace {

TEST_F(MdiDemoSession, MinimizedDocumentsLineUpInsideTheClientWithTheirTitles) {
    Keys("Ctrl+N");
    HWND second = Active();
    // The minimize box is left of the maximize box.
    POINT max = MaximizeBox(second);
    Click(POINT{static_cast<INT>(max.x - GetSystemMetrics(SM_CXSIZE)), max.y});
    ASSERT_TRUE(IsIconic(second)) << report.str();
    Keys("Shift+F4 Alt+W A"); // Tile by the keys its menu item shows
    RECT icon, area;
    GetWindowRect(second, &icon);
    GetWindowRect(client, &area);
    EXPECT_GE(icon.left, area.left);
    EXPECT_LT(icon.left, area.left + GetSystemMetrics(SM_CXICONSPACING)) << "the first slot";
    EXPECT_LE(icon.bottom, area.bottom);
    EXPECT_GT(icon.top, area.bottom - GetSystemMetrics(SM_CYICONSPACING));
    // Tiling left the row of icons free; the title under the icon is painted by the client, in the
    // active colours while the icon is the active document.
    RECT open;
    GetWindowRect(GetWindow(client, GW_CHILD) == second ? GetWindow(second, GW_HWNDNEXT)
                                                        : GetWindow(client, GW_CHILD),
                  &open);
    EXPECT_LE(open.bottom, icon.top);
    ASSERT_EQ(Active(), second);
    EXPECT_EQ(Pixel((icon.left + icon.right) / 2, icon.bottom + 4), GetSysColor(COLOR_ACTIVECAPTION));
    // Opening it again from the window menu restores it.
    Keys("Alt+W 2");
    EXPECT_FALSE(IsIconic(second));
    EXPECT_EQ(Pixel((icon.left + icon.right) / 2, icon.bottom + 4), GetSysColor(COLOR_WINDOW))
        << "the title went with the icon";
}

} // namespace
