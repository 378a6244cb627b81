// Modal loops entered by the host itself (outside every task, as a fuzz target or a test does) while
// no task runs: no input can come until they give the host back, so each must end instead of waiting
// for ever, and leave nothing captured or changed behind.
#include "desktop_fixture.h"
#include "user/nonclient/nonclient.h"
#include "win16/controls.h"

using namespace desktop_test;

namespace {

LPARAM At(POINT pt) {
    return MAKELONG(pt.x, pt.y);
}

TEST_F(DesktopTest, ModalLoopsOfTheHostEndWhenNoInputCanCome) {
    struct Case {
        const char* what;
        bool minimized;
        UINT message;
        WPARAM wParam;
        POINT (*where)(const win16::user::FrameLayout& frame, const RECT& window);
    } cases[] = {
        {"scroll bar arrow", false, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL,
         [](const win16::user::FrameLayout& f, const RECT&) {
             return POINT{INT((f.vscroll.left + f.vscroll.right) / 2), INT(f.vscroll.bottom - 3)};
         }},
        {"move by the caption", false, WM_SYSCOMMAND, SC_MOVE | HTCAPTION,
         [](const win16::user::FrameLayout&, const RECT& r) {
             return POINT{INT(r.left + 60), INT(r.top + 8)};
         }},
        {"size by the corner", false, WM_SYSCOMMAND, SC_SIZE | 8,
         [](const win16::user::FrameLayout&, const RECT& r) {
             return POINT{INT(r.right - 2), INT(r.bottom - 2)};
         }},
        {"minimize button held", false, WM_NCLBUTTONDOWN, HTMINBUTTON,
         [](const win16::user::FrameLayout&, const RECT& r) {
             return POINT{INT(r.right - 30), INT(r.top + 8)};
         }},
        // Moving, then waiting out a double click, then the system menu.
        {"click on an icon", true, WM_NCLBUTTONDOWN, HTCAPTION,
         [](const win16::user::FrameLayout&, const RECT& r) {
             return POINT{INT((r.left + r.right) / 2), INT((r.top + r.bottom) / 2)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL, 100, 60, 240, 180);
        SetScrollRange(hwnd, SB_VERT, 0, 100, TRUE);
        if (c.minimized) ShowWindow(hwnd, SW_MINIMIZE);
        system.settle();
        RECT before{};
        GetWindowRect(hwnd, &before);
        win16::user::Window& w = W(hwnd);
        POINT pt = c.where(win16::user::LayoutFrame(w, w.windowRect), before);
        SendMessage(hwnd, c.message, c.wParam, At(pt));
        RECT after{};
        GetWindowRect(hwnd, &after);
        EXPECT_TRUE(EqualRect(&before, &after));
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(IsIconic(hwnd), c.minimized);
        DestroyWindow(hwnd);
    }
}

} // namespace
