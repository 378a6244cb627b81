// ScrollWindow: the client's bits move on the screen, what got no bits joins the update region, and the
// children and the pending update go along only when the whole client scrolls.
#include <optional>
#include <vector>

#include "gdi/gdi_layer.h"
#include "user/user_fixture.h"

using namespace usertest;

namespace {

constexpr INT kWidth = 200, kHeight = 150;
INT scrolledBy = 0; // how far the content is scrolled up: the idiom's position

// Every pixel its own colour, so a pixel moved to the wrong place shows.
LRESULT CALLBACK PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        for (INT y = ps.rcPaint.top; y < ps.rcPaint.bottom; ++y)
            for (INT x = ps.rcPaint.left; x < ps.rcPaint.right; ++x)
                SetPixel(dc, x, y, RGB(x, y + scrolledBy, GetParent(hwnd) ? 200 : 60));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct ScrollCase {
    const char* name;
    std::optional<RECT> scroll, clip;
    INT dx, dy;
    std::optional<RECT> pending; // invalid before the scroll
    std::vector<RECT> update;    // the update region after it
    POINT child;                 // where the child is after it (client coordinates)
};

// The child starts at (10, 100), 40 x 30.
const ScrollCase kScrolls[] = {
    {"all of it up", {}, {}, 0, -10, {}, {{0, 140, 200, 150}}, {10, 90}},
    {"all of it down within a clip", {}, RECT{0, 0, 100, 150}, 0, 20, {}, {{0, 0, 100, 20}}, {10, 120}},
    // The child stays and keeps its bits; what would have come from under it gets none.
    {"a rectangle over the child, right",
     RECT{0, 90, 120, 140},
     {},
     8,
     0,
     {},
     {{0, 90, 8, 140}, {50, 100, 58, 130}},
     {10, 100}},
    {"all of it up with an invalid part: the part moves with the bits",
     {},
     {},
     0,
     -10,
     RECT{60, 50, 70, 60},
     {{60, 40, 70, 50}, {0, 140, 200, 150}},
     {10, 90}},
};

bool Inside(const std::optional<RECT>& r, INT x, INT y) {
    return !r || (x >= r->left && x < r->right && y >= r->top && y < r->bottom);
}

class ScrollWindowTest : public UserTest, public ::testing::WithParamInterface<ScrollCase> {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        registerClass("Pattern", PatternProc);
        scrolledBy = 0;
        window = CreateWindow("Pattern", "", WS_POPUP | WS_VISIBLE, 100, 100, kWidth, kHeight, 0, 0, 0, 0);
        child = CreateWindow("Pattern", "", WS_CHILD | WS_VISIBLE, 10, 100, 40, 30, window, 1, 0, 0);
        pump();
    }
    // The client's pixels, row by row.
    std::vector<win16::gdi::Pixel> client() {
        std::vector<win16::gdi::Pixel> out;
        for (INT y = 0; y < kHeight; ++y)
            for (INT x = 0; x < kWidth; ++x)
                out.push_back(gdi.screen().at(100 + x, 100 + y));
        return out;
    }
    HWND window = 0, child = 0;
};

TEST_P(ScrollWindowTest, MovesTheBitsAndInvalidatesWhatGotNone) {
    const ScrollCase& c = GetParam();
    if (c.pending) InvalidateRect(window, &*c.pending, TRUE);
    const auto before = client();
    record();
    ScrollWindow(window, c.dx, c.dy, c.scroll ? &*c.scroll : nullptr, c.clip ? &*c.clip : nullptr);
    stopRecording();

    HRGN got = CreateRectRgn(0, 0, 0, 0), want = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(window, got, FALSE);
    for (const RECT& r : c.update) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(want, want, part, RGN_OR);
        DeleteObject(part);
    }
    EXPECT_TRUE(EqualRgn(got, want));

    const auto after = client();
    // Under a scroll rectangle the child stays, and keeps its bits.
    auto shows = [&](INT x, INT y) { return !c.scroll || !(x >= 10 && x < 50 && y >= 100 && y < 130); };
    for (INT y = 0; y < kHeight; ++y)
        for (INT x = 0; x < kWidth; ++x) {
            const INT sx = x - c.dx, sy = y - c.dy;
            const bool lands = Inside(c.clip, x, y) && shows(x, y);
            const bool from = sx >= 0 && sy >= 0 && sx < kWidth && sy < kHeight && Inside(c.scroll, sx, sy) &&
                              shows(sx, sy);
            if (lands && from) {
                ASSERT_EQ(after[y * kWidth + x], before[sy * kWidth + sx]) << x << "," << y;
            } else if (lands && Inside(c.scroll, x, y)) {
                ASSERT_TRUE(PtInRegion(got, x, y)) << x << "," << y;
            } else {
                ASSERT_EQ(after[y * kWidth + x], before[y * kWidth + x]) << x << "," << y;
            }
        }
    DeleteObject(got);
    DeleteObject(want);

    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left - 100, c.child.x);
    EXPECT_EQ(r.top - 100, c.child.y);
    const bool moved = c.child.y != 100;
    bool toldOfMove = false;
    for (const Recorded& m : recorder.all())
        if (m.hwnd == child && m.message == WM_MOVE) toldOfMove = true;
    EXPECT_EQ(toldOfMove, moved);
}

INSTANTIATE_TEST_SUITE_P(Windows31, ScrollWindowTest, ::testing::ValuesIn(kScrolls), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A child that scrolls into view repaints what came in, even where its parent leaves children out.
TEST_F(ScrollWindowTest, AChildComingIntoViewRepaintsUnderWSClipChildren) {
    SetWindowLong(window, GWL_STYLE, GetWindowLong(window, GWL_STYLE) | WS_CLIPCHILDREN);
    MoveWindow(child, 10, 140, 40, 30, TRUE);
    pump();
    ScrollWindow(window, 0, -20, nullptr, nullptr);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_LE(update.top, 10); // its rows from 10 down were below the parent's client
    EXPECT_GE(update.bottom, 30);
}

// ScrollDC moves only what shows through the DC: the strip it uncovers and the part whose source lay
// under another window come back as the update, and what lies under the cover is left alone.
TEST_F(ScrollWindowTest, ScrollDCReportsWhatGotNoBits) {
    DestroyWindow(child);
    HWND cover = CreateWindow("Pattern", "", WS_POPUP | WS_VISIBLE, 250, 150, 40, 40, 0, 0, 0, 0);
    pump();
    const auto before = client();
    HDC dc = GetDC(window);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT bounds{};
    ASSERT_TRUE(ScrollDC(dc, 0, -10, nullptr, nullptr, update, &bounds));
    ReleaseDC(window, dc);
    HRGN want = CreateRectRgn(0, 140, 200, 150), hidden = CreateRectRgn(150, 40, 190, 50);
    CombineRgn(want, want, hidden, RGN_OR);
    EXPECT_TRUE(EqualRgn(update, want));
    EXPECT_EQ(bounds.top, 40);
    EXPECT_EQ(bounds.bottom, 150);
    const auto after = client();
    EXPECT_EQ(after[20 * kWidth + 30], before[30 * kWidth + 30]);   // moved up
    EXPECT_EQ(after[60 * kWidth + 160], before[60 * kWidth + 160]); // under the cover: untouched
    DeleteObject(update);
    DeleteObject(want);
    DeleteObject(hidden);
    DestroyWindow(cover);
}

// The classic idiom: scroll the bits, move the position, let UpdateWindow paint the strip that came in.
// The screen then looks as if the window had repainted all of it.
TEST_F(ScrollWindowTest, ScrollAndUpdateLooksLikeAFullRepaint) {
    DestroyWindow(child);
    pump();
    for (INT step : {12, 7, -30}) {
        scrolledBy += step;
        ScrollWindow(window, 0, -step, nullptr, nullptr);
        UpdateWindow(window);
        const auto scrolled = client();
        RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ASSERT_TRUE(scrolled == client()) << "after scrolling by " << step;
    }
}

} // namespace
