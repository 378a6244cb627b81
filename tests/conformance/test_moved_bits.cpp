// A window moved with its size kept: the bits that showed before and still show are copied on the
// screen, only the rest repaints (the frame only when that part reaches it), and the screen then looks as
// after a full repaint. A window sized with its client's top-left kept keeps the client's bits unless its
// class redraws on that change (CS_HREDRAW, CS_VREDRAW): only the new strips repaint, and the frame.
#include <vector>

#include "../user/user_fixture.h"
#include "gdi/gdi_layer.h"

using namespace usertest;

namespace {

// Paints something that shows where every pixel came from: blocks of colour and a line of text.
LRESULT CALLBACK PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const struct {
            RECT r;
            COLORREF c;
        } blocks[] = {{{0, 0, 30, 20}, RGB(255, 0, 0)}, {{30, 20, 70, 50}, RGB(0, 0, 255)}};
        for (const auto& b : blocks) {
            HBRUSH brush = CreateSolidBrush(b.c);
            FillRect(dc, &b.r, brush);
            DeleteObject(brush);
        }
        TextOut(dc, 4, 55, "bits", 4);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct MoveCase {
    const char* name;
    POINT from;         // where the moved window starts
    bool coverInside;   // a small window above covers part of its client area
    UINT flags;         // added to SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
    bool ncPaint;       // the frame repaints
    RECT update;        // client coordinates; empty: nothing repaints
    bool childRepaints; // the child in its client
};

// The moved window is 200 x 150 with a thin frame (client = window less one pixel); it moves by (30, 20).
const MoveCase kMoves[] = {
    {"in the clear", {100, 100}, false, 0, false, {}, false},
    {"from under a window that covered part of its client",
     {100, 100},
     true,
     0,
     false,
     {120, 80, 150, 110},
     false},
    {"back from beyond the left edge", {-50, 100}, false, 0, true, {19, 0, 49, 148}, true},
    {"with SWP_NOCOPYBITS", {100, 100}, false, SWP_NOCOPYBITS, true, {0, 0, 198, 148}, true},
};

class Bits : public UserTest {
  protected:
    // Frame, client and children painted, the children after their parent.
    static void repaintAll(HWND hwnd) {
        RedrawWindow(hwnd, nullptr, 0,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    std::vector<win16::gdi::Pixel> pixelsOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        std::vector<win16::gdi::Pixel> out;
        const auto& screen = gdi.screen();
        for (INT y = r.top; y < r.bottom; ++y)
            for (INT x = r.left; x < r.right; ++x)
                out.push_back(screen.inside(x, y) ? screen.at(x, y) : 0);
        return out;
    }
};

class MovedBits : public Bits, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedBits, RepaintOnlyWhatDidNotShow) {
    const MoveCase& c = GetParam();
    registerClass("Pattern", PatternProc);
    HWND moved = CreateWindow("Pattern", "", WS_POPUP | WS_BORDER | WS_VISIBLE, c.from.x, c.from.y, 200, 150,
                              0, 0, 0, 0);
    HWND child = CreateWindow("Pattern", "", WS_CHILD | WS_BORDER | WS_VISIBLE, 2, 2, 40, 30, moved, 1, 0, 0);
    // The cover sits over (120, 80) to (150, 110) of the client, and the move takes that part from under it.
    if (c.coverInside)
        CreateWindow("Pattern", "", WS_POPUP | WS_VISIBLE, c.from.x + 121, c.from.y + 81, 30, 30, 0, 0, 0, 0);
    pump();
    repaintAll(moved);
    const auto generation = gdi.screen().generation();
    record();
    SetWindowPos(moved, 0, c.from.x + 30, c.from.y + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | c.flags);
    RECT update;
    GetUpdateRect(moved, &update, FALSE);
    pump();
    stopRecording();

    bool ncPaint = false, childRepaints = false;
    for (const Recorded& r : recorder.all()) {
        bool paints = r.message == WM_NCPAINT || r.message == WM_ERASEBKGND || r.message == WM_PAINT;
        if (paints && r.hwnd == moved && r.message == WM_NCPAINT) ncPaint = true;
        if (paints && r.hwnd == child) childRepaints = true;
    }
    EXPECT_EQ(ncPaint, c.ncPaint);
    EXPECT_EQ(childRepaints, c.childRepaints);
    EXPECT_TRUE(EqualRect(&update, &c.update))
        << update.left << "," << update.top << "," << update.right << "," << update.bottom;

    EXPECT_GT(gdi.screen().generation(), generation) << "a display would not show the move";
    const auto afterMove = pixelsOf(moved);
    repaintAll(moved);
    EXPECT_TRUE(afterMove == pixelsOf(moved)) << "the copied bits differ from a full repaint";
}

std::string CaseName(const char* name) {
    std::string n = name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Windows31, MovedBits, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return CaseName(info.param.name); });

struct SizeCase {
    const char* name;
    UINT classStyle;
    INT dx;    // the left edge moves by this much, the right edge stays
    SIZE size; // from 200 x 150
    RECT update;
    bool childRepaints;
};

// The client is the window less one pixel each side: 198 x 148 to start with.
const SizeCase kSizes[] = {
    {"wider with no redraw style: the new strip alone", 0, 0, {240, 150}, {198, 0, 238, 148}, false},
    {"taller with no redraw style: the new strip alone", 0, 0, {200, 170}, {0, 148, 198, 168}, false},
    {"smaller: nothing of the client repaints", 0, 0, {150, 100}, {}, false},
    {"wider with CS_VREDRAW alone: the strip", CS_VREDRAW, 0, {240, 150}, {198, 0, 238, 148}, false},
    {"wider with CS_HREDRAW: all of it", CS_HREDRAW, 0, {240, 150}, {0, 0, 238, 148}, true},
    {"taller with CS_VREDRAW: all of it", CS_VREDRAW, 0, {200, 170}, {0, 0, 198, 168}, true},
    {"by the left edge: the client moves, all of it repaints", 0, -40, {240, 150}, {0, 0, 238, 148}, true},
};

class SizedBits : public Bits, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizedBits, RepaintOnlyWhatIsNew) {
    const SizeCase& c = GetParam();
    const std::string cls = "Sized" + std::to_string(c.classStyle);
    registerClass(cls.c_str(), PatternProc, c.classStyle);
    HWND sized =
        CreateWindow(cls.c_str(), "", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 200, 150, 0, 0, 0, 0);
    HWND child =
        CreateWindow(cls.c_str(), "", WS_CHILD | WS_BORDER | WS_VISIBLE, 2, 2, 40, 30, sized, 1, 0, 0);
    pump();
    repaintAll(sized);
    record();
    SetWindowPos(sized, 0, 100 + c.dx, 100, c.size.cx, c.size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT update;
    GetUpdateRect(sized, &update, FALSE);
    pump();
    stopRecording();

    bool ncPaint = false, childRepaints = false;
    for (const Recorded& r : recorder.all()) {
        bool paints = r.message == WM_NCPAINT || r.message == WM_ERASEBKGND || r.message == WM_PAINT;
        if (r.hwnd == sized && r.message == WM_NCPAINT) ncPaint = true;
        if (paints && r.hwnd == child) childRepaints = true;
    }
    EXPECT_TRUE(ncPaint) << "the frame moved";
    EXPECT_EQ(childRepaints, c.childRepaints);
    EXPECT_TRUE(EqualRect(&update, &c.update))
        << update.left << "," << update.top << "," << update.right << "," << update.bottom;
    const auto afterSize = pixelsOf(sized);
    repaintAll(sized);
    EXPECT_TRUE(afterSize == pixelsOf(sized)) << "the kept bits differ from a full repaint";
}

INSTANTIATE_TEST_SUITE_P(Windows31, SizedBits, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
