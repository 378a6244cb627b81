// Paint bookkeeping: update regions grow and shrink, WM_PAINT comes after posted messages and before
// timers, BeginPaint erases and validates, and uncovering a window makes it repaint what showed, its
// task woken for it when it waits for a message.
#include "user/user_fixture.h"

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
    EXPECT_EQ(recorder.messagesTo(hwnd), std::vector<UINT>{WM_PAINT});
    UpdateWindow(hwnd);
    EXPECT_EQ(paints, 1) << "nothing to update";
}

TEST_F(Paint, ShrinkingTheClientCutsTheUpdateRegionToIt) {
    // The client is 100 by 80 and becomes 60 by 50, its top-left kept.
    const struct {
        const char* what;
        RECT invalid;
        RECT left; // empty: nothing left to paint
    } cases[] = {
        {"all of it", {0, 0, 100, 80}, {0, 0, 60, 50}},
        {"across the new edge", {50, 40, 90, 70}, {50, 40, 60, 50}},
        {"beyond it", {70, 60, 90, 75}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveWindow(hwnd, 10, 10, 100, 80, FALSE);
        ValidateRect(hwnd, nullptr);
        InvalidateRect(hwnd, &c.invalid, FALSE);
        SetWindowPos(hwnd, 0, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r;
        EXPECT_EQ(GetUpdateRect(hwnd, &r, FALSE), !IsRectEmpty(&c.left));
        EXPECT_TRUE(EqualRect(&r, &c.left));
        paints = 0;
        pump();
        EXPECT_EQ(paints, IsRectEmpty(&c.left) ? 0 : 1);
    }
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

// Two tasks, each filling its window with its own colour: the cover's task moves its window off the
// other task's, which waits in GetMessage with nothing else to do.
constexpr COLORREF kUnderColour = RGB(255, 0, 0);
constexpr COLORREF kCoverColour = RGB(0, 0, 255);
constexpr UINT kStir = WM_USER + 1;     // the cover repaints itself only
constexpr UINT kMoveAway = WM_USER + 2; // the cover moves off the window under it

HTASK underTask = 0;
HWND under = 0, cover = 0;
std::vector<UINT> underGot;
std::vector<win16::kernel::TaskState> underWhenCoverActed;

LRESULT CALLBACK FillingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(hwnd == cover ? kCoverColour : kUnderColour);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case kStir:
    case kMoveAway:
        if (message == kStir) {
            InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            MoveWindow(hwnd, 300, 300, 100, 100, TRUE);
        }
        underWhenCoverActed.push_back(win16::kernel::Kernel::current().scheduler().find(underTask)->state());
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int FillingTask(HWND* out, INT x, INT y, INT cx, INT cy, std::vector<UINT>* got) {
    *out = CreateWindow("Filling", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy, 0, 0, 0, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        if (got) got->push_back(m.message);
        DispatchMessage(&m);
    }
    return 0;
}

TEST_F(Paint, UncoveringAnotherTasksWindowWakesItToRepaint) {
    registerClass("Filling", FillingProc);
    underGot.clear();
    underWhenCoverActed.clear();
    underTask = startTask("under", [] { return FillingTask(&under, 10, 10, 100, 80, &underGot); });
    startTask("cover", [] { return FillingTask(&cover, 60, 50, 100, 100, nullptr); });
    HDC screen = GetDC(0);
    // (80, 70) lies in both windows.
    ASSERT_EQ(GetPixel(screen, 80, 70), kCoverColour);
    ASSERT_EQ(GetPixel(screen, 30, 30), kUnderColour);
    underGot.clear();

    PostMessage(cover, kStir, 0, 0);
    runTasks();
    EXPECT_TRUE(underGot.empty());
    PostMessage(cover, kMoveAway, 0, 0);
    runTasks();
    EXPECT_EQ(underWhenCoverActed,
              (std::vector{win16::kernel::TaskState::Asleep, win16::kernel::TaskState::Ready}))
        << "woken by the move, not by the cover repainting itself";
    EXPECT_EQ(underGot, std::vector<UINT>{WM_PAINT});
    EXPECT_EQ(GetPixel(screen, 80, 70), kUnderColour) << "the uncovered part shows the window under it";
    EXPECT_EQ(GetPixel(screen, 330, 330), kCoverColour);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(under, &r, FALSE));
    ReleaseDC(0, screen);
}

} // namespace
