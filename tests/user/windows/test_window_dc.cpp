// A window DC kept open follows the windows: a style changed with SetWindowLong alone changes what it may
// draw on from its next drawing on.
#include "gdi/gdi_layer.h"
#include "user/user_fixture.h"

using namespace usertest;

namespace {

constexpr COLORREF kBefore = RGB(255, 0, 0);
constexpr COLORREF kAfter = RGB(0, 0, 255);

enum Target : BYTE { Parent, Lower, Upper };

struct StyleCase {
    const char* name;
    DWORD parentStyle, lowerStyle; // added to WS_POPUP | WS_VISIBLE and to WS_CHILD | WS_VISIBLE
    Target drawn, changed;
    DWORD bits;
    bool set;    // the bits are set, else taken off
    POINT probe; // on the screen
    bool reached;
};

// The parent fills (0, 0) to (200, 150) of the screen; the lower child holds (20, 20) to (100, 80), the
// upper one (60, 50) to (140, 110) above it.
constexpr POINT kInLowerOnly{30, 30}, kInBoth{70, 60};

const StyleCase kCases[] = {
    {"WS_CLIPCHILDREN set on the parent", 0, 0, Parent, Parent, WS_CLIPCHILDREN, true, kInLowerOnly, false},
    {"WS_CLIPCHILDREN taken off the parent", WS_CLIPCHILDREN, 0, Parent, Parent, WS_CLIPCHILDREN, false,
     kInLowerOnly, true},
    {"WS_CLIPSIBLINGS set on the lower child", 0, 0, Lower, Lower, WS_CLIPSIBLINGS, true, kInBoth, false},
    {"WS_VISIBLE taken off the window", 0, 0, Lower, Lower, WS_VISIBLE, false, kInLowerOnly, false},
    {"WS_VISIBLE taken off the sibling above", 0, WS_CLIPSIBLINGS, Lower, Upper, WS_VISIBLE, false, kInBoth,
     true},
    {"WS_MINIMIZE set on the parent", 0, 0, Lower, Parent, WS_MINIMIZE, true, kInLowerOnly, false},
};

class WindowDC : public UserTest {};

TEST_F(WindowDC, FollowsStylesChangedWhileItIsOpen) {
    registerClass("Plain");
    HDC screen = GetDC(0);
    for (const StyleCase& c : kCases) {
        HWND parent =
            CreateWindow("Plain", "", WS_POPUP | WS_VISIBLE | c.parentStyle, 0, 0, 200, 150, 0, 0, 0, 0);
        HWND lower =
            CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE | c.lowerStyle, 20, 20, 80, 60, parent, 1, 0, 0);
        HWND upper = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 60, 50, 80, 60, parent, 2, 0, 0);
        SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        pump();
        const HWND of[] = {parent, lower, upper};
        HDC dc = GetDC(of[c.drawn]);
        const RECT everywhere{-500, -500, 500, 500};
        HBRUSH before = CreateSolidBrush(kBefore), after = CreateSolidBrush(kAfter);
        FillRect(dc, &everywhere, before); // the region is worked out once here
        const HWND changed = of[c.changed];
        const DWORD style = static_cast<DWORD>(GetWindowLong(changed, GWL_STYLE));
        SetWindowLong(changed, GWL_STYLE, static_cast<LONG>(c.set ? style | c.bits : style & ~c.bits));
        FillRect(dc, &everywhere, after);
        EXPECT_EQ(GetPixel(screen, c.probe.x, c.probe.y) == kAfter, c.reached) << c.name;
        ReleaseDC(of[c.drawn], dc);
        DeleteObject(before);
        DeleteObject(after);
        DestroyWindow(parent);
    }
    ReleaseDC(0, screen);
}

TEST_F(WindowDC, OnlyStylesThatShapeItsRegionMakeItWorkItOutAgain) {
    registerClass("Plain");
    HWND hwnd = CreateWindow("Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, 0);
    auto& gdi = win16::gdi::Gdi::current();
    const uint64_t generation = gdi.windowsGeneration();
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | WS_TABSTOP | WS_GROUP);
    SetWindowLong(hwnd, GWL_EXSTYLE, WS_EX_TOPMOST);
    EXPECT_EQ(gdi.windowsGeneration(), generation);
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) | WS_CLIPCHILDREN);
    EXPECT_NE(gdi.windowsGeneration(), generation);
}

} // namespace
