// A menu bar too wide for its window wraps onto more rows: the frame grows by one SM_CYMENU per row and
// the client area shrinks, the layout follows the window's width, items break where MF_MENUBREAK asks,
// MF_HELP keeps to the right of its row, and hit testing, tracking and painting work on every row.
#include "../dialogs/ui_fixture.h"
#include "gdi/surface.h"
#include "user/menus/menu_bar.h"

using namespace uitest;

namespace {

constexpr INT kRow = 18; // SM_CYMENU
constexpr UINT kAbout = 301, kHelp = 302;

class MenuBarRows : public UiTest {
  protected:
    // Msgscope's bar: four popups and a command item, the last popup "Help" with About and Help.
    HMENU helpPopup = 0;
    HMENU build(UINT helpFlags = 0) {
        HMENU bar = CreateMenu();
        AppendMenu(bar, MF_POPUP, CreatePopupMenu(), "&Spy");
        AppendMenu(bar, MF_POPUP, CreatePopupMenu(), "&Window");
        AppendMenu(bar, MF_STRING, 200, "&Options!");
        AppendMenu(bar, MF_POPUP, CreatePopupMenu(), "&Include");
        helpPopup = CreatePopupMenu();
        AppendMenu(helpPopup, MF_STRING, kAbout, "&About");
        AppendMenu(helpPopup, MF_STRING, kHelp, "&Help");
        AppendMenu(bar, MF_POPUP | helpFlags, helpPopup, "Help");
        return bar;
    }
    HWND make(HMENU bar, INT width) {
        owner = CreateWindow("UiOwner", "Msgscope", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, width, 300, 0,
                             bar, 0, 0);
        pump();
        return owner;
    }
    static RECT item(HWND hwnd, std::size_t index) { return win16::user::MenuBarItemScreenRect(hwnd, index); }
    static POINT middle(const RECT& r) {
        return POINT{INT((r.left + r.right) / 2), INT((r.top + r.bottom) / 2)};
    }
    static POINT clientOrigin(HWND hwnd) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return origin;
    }
    // The row each bar item is on, from its rectangle.
    static std::vector<int> rowsOfItems(HWND hwnd) {
        RECT bar = win16::user::MenuBarScreenRect(hwnd);
        std::vector<int> rows;
        for (int i = 0; i < GetMenuItemCount(GetMenu(hwnd)); ++i)
            rows.push_back((item(hwnd, static_cast<std::size_t>(i)).top - bar.top) / kRow);
        return rows;
    }
    COLORREF pixel(POINT pt) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(pt.x, pt.y)); }
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> out;
        for (const Recorded& p : recorder.of(MessageKind::Received))
            if (p.message == WM_COMMAND) out.push_back(p.wParam);
        return out;
    }
    // The bar items WM_MENUSELECT named, in order (a popup by its handle, a command by its id).
    std::vector<WPARAM> barSelections(HMENU bar) {
        std::vector<WPARAM> out;
        for (const Recorded& s : recorder.of(WM_MENUSELECT, owner))
            if (HIWORD(s.lParam) == bar) out.push_back(s.wParam);
        return out;
    }
};

TEST_F(MenuBarRows, RowsFollowTheWidthAsTheWindowIsSized) {
    ASSERT_EQ(GetSystemMetrics(SM_CYMENU), kRow);
    HWND hwnd = make(build(), 400);
    struct Case {
        INT width;
        std::vector<int> rows;
    };
    // The last one goes back to a single row.
    const Case cases[] = {
        {600, {0, 0, 0, 0, 0}}, {260, {0, 0, 0, 1, 1}}, {150, {0, 0, 1, 2, 2}},
        {100, {0, 1, 2, 3, 4}}, {600, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        recorder.clear(MessageKind::Sent);
        record();
        MoveWindow(hwnd, 20, 20, c.width, 300, TRUE);
        pump();
        stopRecording();
        ASSERT_EQ(rowsOfItems(hwnd), c.rows);
        const int rows = c.rows.back() + 1;
        RECT bar = win16::user::MenuBarScreenRect(hwnd);
        EXPECT_EQ(bar.bottom - bar.top, rows * kRow - 1);
        EXPECT_EQ(clientOrigin(hwnd).y, bar.bottom + 1) << "the client area starts below the line";
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.bottom, 300 - 2 * 4 - 19 - rows * kRow);
        // The size the window was told is the smaller client area.
        auto sizes = recorder.of(WM_SIZE, hwnd);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(HIWORD(sizes.back().lParam), client.bottom);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            RECT r = item(hwnd, i);
            bool firstOnRow = i == 0 || c.rows[i - 1] != c.rows[i];
            if (firstOnRow) {
                EXPECT_EQ(r.left, bar.left) << i;
            } else {
                EXPECT_LE(r.right, bar.right) << i << " only an item alone on its row may overhang";
            }
        }
    }
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), kRow) << "one row's height still";
}

TEST_F(MenuBarRows, NcCalcSizeGivesTheClientRectangleOfTheRowsAtTheProposedSize) {
    HWND hwnd = make(build(), 260);
    struct Case {
        INT width, height;
        int rows;
    } cases[] = {
        {260, 300, 2},
        {600, 300, 1},
        {100, 300, 5},
        {100, 60, 2}, // no room for more: the rows that would begin below the window are left out
    };
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof(RECT));
    FarPtr<RECT> rc(GlobalLock(block).value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        rc.write(RECT{100, 50, static_cast<INT>(100 + c.width), static_cast<INT>(50 + c.height)});
        SendMessage(hwnd, WM_NCCALCSIZE, FALSE, static_cast<LPARAM>(rc.value()));
        RECT got = rc.read();
        EXPECT_EQ(got.top, 50 + 4 + 19 + c.rows * kRow);
        EXPECT_EQ(got.bottom, std::max<int>(got.top, 50 + c.height - 4));
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(MenuBarRows, BreaksAndTheHelpItem) {
    struct Case {
        const char* what;
        INT width;
        UINT flags[3];
        std::vector<int> rows;
        bool lastAtRight; // the last item ends at the bar's right edge
    } cases[] = {
        {"room for all", 400, {0, 0, 0}, {0, 0, 0}, false},
        {"MF_MENUBREAK starts a row", 400, {0, MF_MENUBREAK, 0}, {0, 1, 1}, false},
        {"MF_MENUBARBREAK starts a row", 400, {0, 0, MF_MENUBARBREAK}, {0, 0, 1}, false},
        {"MF_HELP at the right of one row", 400, {0, 0, MF_HELP}, {0, 0, 0}, true},
        {"MF_HELP at the right of the second row", 400, {0, MF_MENUBREAK, MF_HELP}, {0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HMENU bar = CreateMenu();
        AppendMenu(bar, MF_STRING | c.flags[0], 1, "&File");
        AppendMenu(bar, MF_STRING | c.flags[1], 2, "&Edit");
        AppendMenu(bar, MF_STRING | c.flags[2], 3, "&Help");
        HWND hwnd = make(bar, c.width);
        EXPECT_EQ(rowsOfItems(hwnd), c.rows);
        RECT barRect = win16::user::MenuBarScreenRect(hwnd);
        RECT last = item(hwnd, 2), middleItem = item(hwnd, 1);
        EXPECT_EQ(last.right == barRect.right, c.lastAtRight);
        if (c.rows[1] == c.rows[2] && !c.lastAtRight) {
            EXPECT_EQ(last.left, middleItem.right);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(MenuBarRows, RightAlignedMenusDropUnderTheItemsRightEdge) {
    HWND hwnd = make(build(), 260);
    RECT help = item(hwnd, 4);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETMENUDROPALIGNMENT, TRUE, nullptr, 0));
    RECT popup{};
    idleSteps.push_back([&] {
        GetWindowRect(FindWindow("#32768", nullptr), &popup);
        postClick(static_cast<INT>(popup.left + 10), static_cast<INT>(popup.top + 3 + kRow + 8));
    });
    postClick(middle(help).x, middle(help).y);
    pump();
    EXPECT_EQ(popup.right, help.right);
    EXPECT_EQ(commands(), std::vector<WPARAM>{kHelp});
}

TEST_F(MenuBarRows, TheSecondRowIsHitAndTrackedByMouseAndKeys) {
    HMENU bar = build();
    HWND hwnd = make(bar, 260);
    RECT help = item(hwnd, 4), include = item(hwnd, 3);
    RECT barRect = win16::user::MenuBarScreenRect(hwnd);
    ASSERT_EQ(help.top, barRect.top + kRow);
    auto hitAt = [&](POINT pt) { return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)); };
    EXPECT_EQ(hitAt(middle(help)), HTMENU);
    EXPECT_EQ(hitAt(POINT{INT(barRect.right - 3), INT(barRect.top + kRow + 2)}), HTMENU) << "past the items";
    EXPECT_EQ(hitAt(POINT{INT(help.left), barRect.bottom}), HTMENU) << "the line below the bar";
    EXPECT_EQ(hitAt(clientOrigin(hwnd)), HTCLIENT);
    EXPECT_EQ(win16::user::MenuBarItemAt(hwnd, middle(help)), 4);
    EXPECT_EQ(win16::user::MenuBarItemAt(hwnd, POINT{include.left, INT(include.top)}), 3);

    // A click on Help opens its popup below the second row; a click on its second item chooses it.
    record();
    RECT popup{};
    idleSteps.push_back([&] {
        HWND window = FindWindow("#32768", nullptr);
        GetWindowRect(window, &popup);
        postClick(static_cast<INT>(popup.left + 10), static_cast<INT>(popup.top + 3 + kRow + 8));
    });
    postClick(middle(help).x, middle(help).y);
    pump();
    EXPECT_EQ(popup.left, help.left);
    EXPECT_GE(popup.top, help.bottom);
    EXPECT_EQ(commands(), std::vector<WPARAM>{kHelp});
    ASSERT_FALSE(recorder.of(WM_INITMENUPOPUP, hwnd).empty());
    EXPECT_EQ(recorder.of(WM_INITMENUPOPUP, hwnd)[0].wParam, helpPopup);
    stopRecording();

    // Left and Right walk the items in order across the rows and round the ends.
    recorder.clear(MessageKind::Received);
    record();
    postKey(VK_MENU);
    for (BYTE k : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT})
        postKey(k);
    postKey(VK_DOWN);
    postKey(VK_RETURN);
    pump();
    std::vector<WPARAM> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(i == 2 ? WPARAM(200) : WPARAM(GetSubMenu(bar, i)));
    EXPECT_EQ(barSelections(bar), (std::vector<WPARAM>{items[0], items[1], items[2], items[3], items[2],
                                                       items[3], items[4], items[0], items[4]}));
    EXPECT_EQ(commands(), std::vector<WPARAM>{kAbout});
}

TEST_F(MenuBarRows, ChangedItemsTakeTheirRowsAtDrawMenuBar) {
    HMENU bar = build();
    HWND hwnd = make(bar, 400);
    const INT oneRow = clientOrigin(hwnd).y;
    ASSERT_EQ(rowsOfItems(hwnd).back(), 0);
    ModifyMenu(bar, 2, MF_BYPOSITION | MF_STRING, 200, "&Options with a much longer name!");
    DrawMenuBar(hwnd);
    pump();
    EXPECT_EQ(rowsOfItems(hwnd).back(), 1);
    EXPECT_EQ(clientOrigin(hwnd).y, oneRow + kRow);
    ModifyMenu(bar, 2, MF_BYPOSITION | MF_STRING, 200, "&Options!");
    DrawMenuBar(hwnd);
    pump();
    EXPECT_EQ(clientOrigin(hwnd).y, oneRow);
    // A new menu of another number of rows moves the client area as well.
    HMENU small = CreateMenu();
    AppendMenu(small, MF_STRING, 1, "&One");
    SetMenu(hwnd, small);
    EXPECT_EQ(clientOrigin(hwnd).y, oneRow);
    MoveWindow(hwnd, 20, 20, 260, 300, TRUE);
    SetMenu(hwnd, bar);
    EXPECT_EQ(clientOrigin(hwnd).y, oneRow + kRow);
    DestroyMenu(small);
}

TEST_F(MenuBarRows, TwoRowsOnTheScreen) {
    HMENU bar = build();
    HWND hwnd = make(bar, 260);
    system.settle();
    RECT b = win16::user::MenuBarScreenRect(hwnd);
    RECT help = item(hwnd, 4);
    struct Case {
        const char* what;
        POINT at;
        int color;
    } cases[] = {
        {"first row past its items", {INT(b.right - 3), INT(b.top + 8)}, COLOR_MENU},
        {"second row past its items", {INT(b.right - 3), INT(b.top + kRow + 8)}, COLOR_MENU},
        {"where one row's line would be", {INT(b.right - 3), INT(b.top + kRow - 1)}, COLOR_MENU},
        {"the line below the second row", {INT(b.right - 3), b.bottom}, COLOR_WINDOWFRAME},
        {"the client area below it", {INT(b.right - 3), INT(b.bottom + 1)}, COLOR_WINDOW},
        {"before Help's text", {INT(help.left + 2), INT(help.top + 8)}, COLOR_MENU},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixel(c.at), GetSysColor(c.color)) << c.what;
    auto count = [&](const RECT& r, int color) {
        int n = 0;
        for (INT y = r.top; y < r.bottom; ++y)
            for (INT x = r.left; x < r.right; ++x)
                n += pixel(POINT{x, y}) == GetSysColor(color);
        return n;
    };
    EXPECT_GT(count(help, COLOR_MENUTEXT), 20) << "Help is written on the second row";

    // Selected from the keyboard, Help shows highlighted there.
    int highlighted = 0;
    idleSteps.push_back([&] {
        highlighted = count(help, COLOR_HIGHLIGHT);
        postKey(VK_ESCAPE);
    });
    postKey(VK_MENU);
    postKey(VK_LEFT);
    pump();
    EXPECT_GT(highlighted, (help.right - help.left) * (help.bottom - help.top) / 2);
}

} // namespace
