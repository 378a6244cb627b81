// Paint bookkeeping: update regions grow and shrink, WM_PAINT comes after posted messages and before
// timers, BeginPaint erases and validates, and uncovering a window makes it repaint what showed.
#include "user_fixture.h"

using namespace usertest;

namespace {

RECT lastPaint;
int paints = 0;
BOOL lastErase = FALSE;

LRESULT CALLBACK PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        lastPaint = ps.rcPaint;
        lastErase = ps.fErase;
        ++paints;
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Paint : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        registerClass("Painting", PaintingProc);
        hwnd = CreateWindow("Painting", "p", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, 0, 0, 0, 0);
        pump();
        paints = 0;
    }
    HWND hwnd = 0;
};

TEST_F(Paint, InvalidAreasAddUpAndBeginPaintValidatesThem) {
    RECT r;
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    EXPECT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_TRUE(EqualRect(&r, std::data({RECT{10, 5, 40, 20}})));
    RECT whole{0, 0, 25, 80};
    ValidateRect(hwnd, &whole);
    EXPECT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_TRUE(EqualRect(&r, &b));
    pump();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(EqualRect(&lastPaint, &b));
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    EXPECT_EQ(pump(), 0) << "nothing left to paint";

    RECT outside{200, 200, 300, 300};
    InvalidateRect(hwnd, &outside, TRUE);
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE)) << "cut to the client area";
}

TEST_F(Paint, PaintComesAfterPostedMessagesAndBeforeTimers) {
    SetTimer(hwnd, 1, 10, nullptr);
    user.advanceClock(10);
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER, 0, 0);
    std::vector<UINT> order;
    MSG m;
    for (int i = 0; i < 3 && PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD); ++i) {
        order.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_PAINT, WM_TIMER}));
    EXPECT_FALSE(lastErase) << "DefWindowProc erased the class background";
}

TEST_F(Paint, UpdateWindowSendsThePaintAtOnce) {
    InvalidateRect(hwnd, nullptr, FALSE);
    record();
    UpdateWindow(hwnd);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(MessagesTo(hwnd), std::vector<UINT>{WM_PAINT});
    UpdateWindow(hwnd);
    EXPECT_EQ(paints, 1) << "nothing to update";
}

TEST_F(Paint, UncoveringAWindowRepaintsWhatShowsAgain) {
    HWND cover = CreateWindow("Painting", "cover", WS_POPUP | WS_VISIBLE, 60, 50, 100, 100, 0, 0, 0, 0);
    pump();
    paints = 0;
    ShowWindow(cover, SW_HIDE);
    pump();
    EXPECT_EQ(paints, 1);
    // The cover lay over (50, 40) to (100, 80) of the client area.
    EXPECT_TRUE(EqualRect(&lastPaint, std::data({RECT{50, 40, 100, 80}})));
}

} // namespace
