// WM_SYSCOMMAND's defaults, the caption's double clicks and the window switching keys, driven from the
// host on windows it made.
#include <utility>

#include "support/case_name.h"
#include "desktop_fixture.h"
#include "user/nonclient/move_size.h"
#include "user/nonclient/sys_command.h"

using namespace desktop_test;
using win16::user::DraggedRect;
using win16::user::SizingEdges;

namespace {

TEST_F(DesktopTest, MinimizeMaximizeRestoreAndClose) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    RECT before;
    GetWindowRect(hwnd, &before);

    SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(hwnd));
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(hwnd));
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(hwnd));

    // An icon that refuses WM_QUERYOPEN stays an icon.
    queryOpen = FALSE;
    recorder.clear(MessageKind::Received);
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(received(WM_QUERYOPEN));
    EXPECT_TRUE(IsIconic(hwnd));
    queryOpen = TRUE;
    // A double click on the icon restores it where it was.
    SendMessage(hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsIconic(hwnd));
    RECT after;
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));

    // A double click on the caption maximizes, another restores.
    SendMessage(hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_TRUE(IsZoomed(hwnd));
    SendMessage(hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsZoomed(hwnd));

    // A double click on the system-menu box closes: WM_CLOSE, then the window is gone.
    recorder.clear(MessageKind::Received);
    SendMessage(hwnd, WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
    EXPECT_TRUE(received(WM_CLOSE));
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(DesktopTest, AnIconMadeFromAMaximizedWindowOpensMaximized) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    RECT normal;
    GetWindowRect(hwnd, &normal);
    const std::pair<const char*, void (*)(HWND)> opens[] = {
        {"SW_RESTORE", [](HWND h) { ShowWindow(h, SW_RESTORE); }},
        {"SC_RESTORE", [](HWND h) { SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0); }},
        {"double click", [](HWND h) { SendMessage(h, WM_NCLBUTTONDBLCLK, HTCAPTION, 0); }},
    };
    for (const auto& [way, open] : opens) {
        SCOPED_TRACE(way);
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        ShowWindow(hwnd, SW_MINIMIZE);
        WINDOWPLACEMENT p{};
        ASSERT_TRUE(GetWindowPlacement(hwnd, &p));
        EXPECT_EQ(p.flags & WPF_RESTORETOMAXIMIZED, UINT{WPF_RESTORETOMAXIMIZED});
        recorder.clear(MessageKind::Received);
        open(hwnd);
        EXPECT_TRUE(received(WM_QUERYOPEN));
        EXPECT_TRUE(IsZoomed(hwnd));
        ASSERT_TRUE(GetWindowPlacement(hwnd, &p));
        EXPECT_EQ(p.flags & WPF_RESTORETOMAXIMIZED, 0u);
        EXPECT_TRUE(EqualRect(&p.rcNormalPosition, &normal)) << "the normal rectangle kept";
        // Restored from maximized, it takes its normal rectangle again.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        RECT now;
        GetWindowRect(hwnd, &now);
        EXPECT_TRUE(EqualRect(&now, &normal));
    }
    // SW_SHOWNORMAL always opens it to its normal rectangle, and the icon of a normal window opens normal.
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    ShowWindow(hwnd, SW_MINIMIZE);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_FALSE(IsIconic(hwnd));
    ShowWindow(hwnd, SW_MINIMIZE);
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_FALSE(IsIconic(hwnd));
}

TEST_F(DesktopTest, AltF4PostsCloseAndAltTabAndAltEscSwitch) {
    HWND a = Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, "A");
    HWND b = Make(WS_OVERLAPPEDWINDOW, 60, 60, 200, 150, "B");
    HWND c = Make(WS_OVERLAPPEDWINDOW, 110, 110, 200, 150, "C");
    ASSERT_EQ(GetActiveWindow(), c);
    const LPARAM alt = 1L << 29;

    // Alt+Tab brings the window below the active one up; with Alt let go and again, it goes back.
    SendMessage(c, WM_SYSKEYDOWN, VK_TAB, alt);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetTopWindow(0), b);
    SendMessage(b, WM_SYSKEYUP, VK_MENU, 0);
    SendMessage(b, WM_SYSKEYDOWN, VK_TAB, alt);
    EXPECT_EQ(GetActiveWindow(), c);
    SendMessage(c, WM_SYSKEYUP, VK_MENU, 0);
    // Alt held down, each Tab goes one further: b, a, then round to c.
    for (HWND expected : {b, a, c}) {
        SendMessage(GetActiveWindow(), WM_SYSKEYDOWN, VK_TAB, alt);
        EXPECT_EQ(GetActiveWindow(), expected);
    }
    SendMessage(c, WM_SYSKEYUP, VK_MENU, 0);

    // Alt+Esc sends the active window to the bottom and activates the new top one (the order is c, a, b).
    SendMessage(c, WM_SYSKEYDOWN, VK_ESCAPE, alt);
    EXPECT_EQ(GetActiveWindow(), a);
    auto order = win16::user::SwitchableWindows(system.user());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), c);

    // Without Alt, F4 is an ordinary key; with it the close comes as a posted system command.
    SendMessage(a, WM_SYSKEYDOWN, VK_F4, 0);
    EXPECT_TRUE(IsWindow(a));
    SendMessage(a, WM_SYSKEYDOWN, VK_F4, alt);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_SYSCOMMAND);
    EXPECT_EQ(msg.wParam, SC_CLOSE);
    DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(DesktopTest, ArrangeLinesIconsUpAlongTheBottom) {
    HWND a = Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, "A");
    HWND b = Make(WS_OVERLAPPEDWINDOW, 60, 60, 200, 150, "B");
    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(b, SW_MINIMIZE);
    SetWindowPos(b, 0, 300, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessage(a, WM_SYSCOMMAND, SC_ARRANGE, 0);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    EXPECT_EQ(ra.top, rb.top);
    EXPECT_GT(ra.top, 400);
    EXPECT_EQ(std::abs(rb.left - ra.left), GetSystemMetrics(SM_CXICONSPACING));
}

struct DragCase {
    const char* what;
    UINT code; // 0: a move
    int dx, dy;
    RECT expected;
};

// From (100, 100, 300, 250); limits 100 by 27 up to 400 by 300.
const DragCase kDrags[] = {
    {"move", 0, 25, -40, {125, 60, 325, 210}},
    {"right edge grows", 2, 50, 99, {100, 100, 350, 250}},
    {"left edge keeps the right one still", 1, 30, 0, {130, 100, 300, 250}},
    {"left edge stops at the minimum width", 1, 180, 0, {200, 100, 300, 250}},
    {"top edge stops at the minimum height", 3, 0, 500, {100, 223, 300, 250}},
    {"bottom right stops at the maximum", 8, 900, 900, {100, 100, 500, 400}},
    {"top left", 4, -10, -20, {90, 80, 300, 250}},
    {"bottom left", 7, 10, 10, {110, 100, 300, 260}},
};

class Drags : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drags, OutlineFollowsThePointerWithinTheLimits) {
    const DragCase& c = GetParam();
    SizingEdges edges = c.code ? SizingEdges::fromCode(c.code) : SizingEdges{true, true, true, true};
    RECT r = DraggedRect(RECT{100, 100, 300, 250}, edges, c.dx, c.dy, POINT{100, 27}, POINT{400, 300});
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
}

INSTANTIATE_TEST_SUITE_P(MoveSize, Drags, ::testing::ValuesIn(kDrags),
                         win16::testing::NamedBy(&DragCase::what));

} // namespace

namespace {

TEST_F(DesktopTest, MenuKeysAndPressesGoThroughTheMenuSeam) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    std::vector<std::pair<UINT, LPARAM>> bar;
    std::vector<HWND> systemMenus;
    system.desktop().menus().trackMenuBar = [&](HWND, UINT command, LPARAM lParam) {
        bar.emplace_back(command, lParam);
    };
    system.desktop().menus().trackSystemMenu = [&](HWND h) { systemMenus.push_back(h); };
    const LPARAM alt = 1L << 29;

    // Alt alone opens the menu bar; Alt with another key between does not.
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_MENU, alt);
    SendMessage(hwnd, WM_SYSKEYUP, VK_MENU, alt);
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_MENU, alt);
    SendMessage(hwnd, WM_SYSKEYDOWN, 'X', alt);
    SendMessage(hwnd, WM_SYSKEYUP, VK_MENU, alt);
    // Alt+letter goes to the bar with its character, Alt+Space and a press on the box to the system menu,
    // Alt+Tab's character to neither.
    SendMessage(hwnd, WM_SYSCHAR, 'f', alt);
    SendMessage(hwnd, WM_SYSCHAR, ' ', alt);
    SendMessage(hwnd, WM_SYSCHAR, '\t', alt);
    SendMessage(hwnd, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(105, 65));
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_F10, 0);

    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[0], std::make_pair(UINT(SC_KEYMENU), LPARAM(0)));
    EXPECT_EQ(bar[1], std::make_pair(UINT(SC_KEYMENU), LPARAM('f')));
    EXPECT_EQ(bar[2], std::make_pair(UINT(SC_KEYMENU), LPARAM(0)));
    EXPECT_EQ(systemMenus, (std::vector<HWND>{hwnd, hwnd}));
}

} // namespace
