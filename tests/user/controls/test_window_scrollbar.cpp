// A window's own scroll bar, pressed with real input in a task of its own: the arrows and page areas
// send their SB_ codes (and repeat while held), the thumb tracks and lands, and every press ends with
// SB_ENDSCROLL.
#include "user/nonclient/desktop_fixture.h"
#include "user/controls/scroll_model.h"
#include "user/nonclient/nonclient.h"
#include "win16/controls.h"

using namespace desktop_test;

namespace {

std::vector<std::pair<WORD, INT>> scrolls;
HWND scrolled = 0;

LRESULT CALLBACK ScrolledProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE); return 0;
    case WM_VSCROLL:
        scrolls.emplace_back(static_cast<WORD>(wParam), static_cast<INT>(static_cast<SHORT>(LOWORD(lParam))));
        if (wParam == SB_THUMBPOSITION) SetScrollPos(hwnd, SB_VERT, static_cast<SHORT>(LOWORD(lParam)), TRUE);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int ScrolledTask() {
    WNDCLASS wc{};
    wc.lpfnWndProc = ScrolledProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Scrolled";
    RegisterClass(&wc);
    scrolled =
        CreateWindow("Scrolled", "Scrolled", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 100, 60, 200, 150, 0, 0, 0, 0);
    ShowWindow(scrolled, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

class WindowScrollBar : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        scrolls.clear();
        system.kernel().scheduler().createTask(win16::kernel::TaskSpec{"SCROLLED"}, ScrolledTask);
        system.settle();
        ASSERT_TRUE(IsWindow(scrolled));
        win16::user::Window& w = W(scrolled);
        bar = win16::user::LayoutFrame(w, w.windowRect).vscroll;
        win16::user::controls::ScrollModel model;
        model.setRange(0, 100);
        parts = model.layout(bar, true);
    }
    void Press(POINT at) {
        system.input().mouseMoved(at.x, at.y);
        system.input().mouseButton(win16::display::MouseButton::Left, true, at.x, at.y);
        system.settle();
    }
    void Release(POINT at) {
        system.input().mouseButton(win16::display::MouseButton::Left, false, at.x, at.y);
        system.settle();
    }
    static POINT Centre(const RECT& r) {
        return POINT{INT((r.left + r.right) / 2), INT((r.top + r.bottom) / 2)};
    }
    int Count(WORD code) {
        return static_cast<int>(
            std::count_if(scrolls.begin(), scrolls.end(), [&](auto& s) { return s.first == code; }));
    }

    RECT bar{};
    win16::user::controls::ScrollGeometry parts;
};

TEST_F(WindowScrollBar, ArrowRepeatsWhileHeldAndEveryPressEnds) {
    EXPECT_EQ(SendMessage(scrolled, WM_NCHITTEST, 0,
                          MAKELPARAM(Centre(parts.lineDown).x, Centre(parts.lineDown).y)),
              HTVSCROLL);
    Press(Centre(parts.lineDown));
    EXPECT_EQ(Count(SB_LINEDOWN), 1);
    system.pass(1000);
    EXPECT_GT(Count(SB_LINEDOWN), 3) << "held down, the arrow repeats";
    Release(Centre(parts.lineDown));
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
    int held = Count(SB_LINEDOWN);
    system.pass(1000);
    EXPECT_EQ(Count(SB_LINEDOWN), held) << "no repeat after the release";

    scrolls.clear();
    Press(Centre(parts.pageDown));
    Release(Centre(parts.pageDown));
    EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, INT>>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(WindowScrollBar, ThumbTracksAndLandsWhereItIsLetGo) {
    POINT grab = Centre(parts.thumb);
    Press(grab);
    POINT to{grab.x, INT(grab.y + parts.trackLength / 2)};
    system.input().mouseMoved(to.x, to.y);
    system.settle();
    Release(to);
    ASSERT_GE(scrolls.size(), 3u);
    EXPECT_EQ(scrolls.front().first, SB_THUMBTRACK);
    EXPECT_EQ(scrolls[scrolls.size() - 2].first, SB_THUMBPOSITION);
    EXPECT_NEAR(scrolls[scrolls.size() - 2].second, 50, 2);
    EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
    EXPECT_NEAR(GetScrollPos(scrolled, SB_VERT), 50, 2);
}

} // namespace
