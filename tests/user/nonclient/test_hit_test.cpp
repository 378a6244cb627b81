// Hit testing and the client area agree with the painted frame for every kind of frame.
#include "support/case_name.h"
#include "desktop_fixture.h"
#include "user/nonclient/nonclient.h"

using namespace desktop_test;

namespace {

struct HitCase {
    const char* what;
    int x, y; // relative to the window's top left
    LRESULT hit;
};

// A WS_OVERLAPPEDWINDOW at 200 by 150: a 4-pixel sizing frame, the caption rows 4-21 with its line
// at 22, the client from 23; the boxes are 18 wide; corners reach 23 pixels along each edge.
const HitCase kOverlapped[] = {
    {"outer corner", 0, 0, HTTOPLEFT},
    {"top edge inside the corner's reach", 22, 1, HTTOPLEFT},
    {"top edge past the corner", 23, 1, HTTOP},
    {"left edge", 1, 80, HTLEFT},
    {"left edge near the top", 1, 22, HTTOPLEFT},
    {"right edge", 198, 80, HTRIGHT},
    {"bottom edge", 100, 149, HTBOTTOM},
    {"bottom right", 199, 149, HTBOTTOMRIGHT},
    {"bottom left", 3, 140, HTBOTTOMLEFT},
    {"top right", 190, 3, HTTOPRIGHT},
    {"system-menu box", 5, 10, HTSYSMENU},
    {"caption", 100, 10, HTCAPTION},
    {"line below the caption", 100, 22, HTCAPTION},
    {"minimize box", 160, 10, HTMINBUTTON},
    {"maximize box", 180, 10, HTMAXBUTTON},
    {"first client row", 100, 23, HTCLIENT},
    {"client corner", 4, 145, HTCLIENT},
};

class OverlappedHits : public DesktopTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(OverlappedHits, PartUnderThePoint) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    const HitCase& c = GetParam();
    LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 60 + c.y));
    EXPECT_EQ(hit, c.hit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Frame, OverlappedHits, ::testing::ValuesIn(kOverlapped),
                         win16::testing::NamedBy(&HitCase::what));

TEST_F(DesktopTest, ClientAreaOfEachFrameKind) {
    struct Case {
        const char* what;
        DWORD style, exStyle;
        RECT client; // window coordinates of a 200 by 150 window
    } cases[] = {
        {"sizing frame with caption", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 146}},
        {"thin border with caption", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, {1, 20, 199, 149}},
        {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {4, 23, 196, 146}},
        {"popup without a frame", WS_POPUP, 0, {0, 0, 200, 150}},
        {"border only", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 149}},
        {"both scroll bars", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, {4, 23, 179, 129}},
    };
    for (const Case& c : cases) {
        HWND hwnd = Make(c.style, 10, 10, 200, 150, "T", c.exStyle);
        RECT client;
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x - 10, c.client.left) << c.what;
        EXPECT_EQ(origin.y - 10, c.client.top) << c.what;
        EXPECT_EQ(client.right, c.client.right - c.client.left) << c.what;
        EXPECT_EQ(client.bottom, c.client.bottom - c.client.top) << c.what;
        DestroyWindow(hwnd);
    }
}

TEST_F(DesktopTest, FramesWithoutSizingAnswerBorderAndScrollBarsTheirBars) {
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 200, 150, "D", WS_EX_DLGMODALFRAME);
    EXPECT_EQ(SendMessage(dialog, WM_NCHITTEST, 0, MAKELPARAM(10, 10)), HTBORDER);
    EXPECT_EQ(SendMessage(dialog, WM_NCHITTEST, 0, MAKELPARAM(12, 80)), HTBORDER);
    DestroyWindow(dialog);

    HWND scrolled = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 10, 10, 200, 150);
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0, MAKELPARAM(10 + 185, 10 + 60)), HTVSCROLL);
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0, MAKELPARAM(10 + 60, 10 + 135)), HTHSCROLL);
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0, MAKELPARAM(10 + 185, 10 + 135)), HTGROWBOX);

    // Maximized, the sizing frame no longer sizes; minimized, the whole icon drags.
    ShowWindow(scrolled, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(scrolled, &r);
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 80)), HTBORDER);
    ShowWindow(scrolled, SW_MINIMIZE);
    GetWindowRect(scrolled, &r);
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0, MAKELPARAM(r.left + 5, r.top + 5)), HTCAPTION);
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0, MAKELPARAM(r.right, r.top)), HTNOWHERE);
}

TEST_F(DesktopTest, SetCursorShowsTheSizingArrowOfEachEdge) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    struct {
        INT hit;
        UINT cursor;
    } cases[] = {{HTLEFT, IDC_SIZEWE},       {HTRIGHT, IDC_SIZEWE},        {HTTOP, IDC_SIZENS},
                 {HTBOTTOM, IDC_SIZENS},     {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMRIGHT, IDC_SIZENWSE},
                 {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW}, {HTCAPTION, IDC_ARROW},
                 {HTSYSMENU, IDC_ARROW}};
    for (auto c : cases) {
        SendMessage(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(c.hit, WM_MOUSEMOVE));
        EXPECT_EQ(system.user().cursor, LoadCursor(0, MAKEINTRESOURCE(c.cursor))) << "hit " << c.hit;
    }
}

} // namespace
