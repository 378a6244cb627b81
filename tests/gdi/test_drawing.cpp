#include <gtest/gtest.h>

#include "support/case_name.h"

#include "gdi_fixture.h"
#include "win16/constants.h"

using namespace gdi_test;

namespace {

class Drawing : public GdiTest {
  protected:
    void SetUp() override {
        ClearScreen(kWhite);
        dc = GetDC(0);
    }
    void TearDown() override { ReleaseDC(0, dc); }
    HDC dc = 0;
};

struct LineCase {
    int x0, y0, x1, y1;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
}

class Lines : public Drawing, public ::testing::WithParamInterface<LineCase> {};

} // namespace

TEST_P(Lines, StartIsPaintedEndIsNot) {
    const LineCase c = GetParam();
    MoveTo(dc, c.x0, c.y0);
    LineTo(dc, c.x1, c.y1);
    EXPECT_EQ(Screen(c.x0, c.y0), kBlack);
    EXPECT_EQ(Screen(c.x1, c.y1), kWhite);
    // Every painted pixel lies within the line's box, less its end point's row or column.
    Box p = Painted(kWhite);
    EXPECT_GE(p.left, std::min(c.x0, c.x1));
    EXPECT_LE(p.right, std::max(c.x0, c.x1) + 1);
    EXPECT_GE(p.top, std::min(c.y0, c.y1));
    EXPECT_LE(p.bottom, std::max(c.y0, c.y1) + 1);
    // The current position moved to the end.
    EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(c.x1, c.y1)));
}

INSTANTIATE_TEST_SUITE_P(Directions, Lines,
                         ::testing::Values(LineCase{5, 5, 20, 5}, LineCase{20, 5, 5, 5},
                                           LineCase{5, 5, 5, 20}, LineCase{5, 20, 5, 5},
                                           LineCase{2, 2, 30, 17}, LineCase{30, 17, 2, 2},
                                           LineCase{10, 40, 12, 3}),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             const LineCase& c = info.param;
                             return win16::testing::CaseName(
                                 info.index, std::to_string(c.x0) + "_" + std::to_string(c.y0) + "_to_" +
                                                 std::to_string(c.x1) + "_" + std::to_string(c.y1));
                         });

TEST_F(Drawing, HorizontalLineCoversExactlyItsPixels) {
    MoveTo(dc, 3, 7);
    LineTo(dc, 9, 7);
    EXPECT_EQ(Painted(kWhite), (Box{3, 7, 9, 8}));
}

TEST_F(Drawing, FillAndFrameStopAtRightAndBottomEdges) {
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{4, 6, 14, 12};
    FillRect(dc, &r, red);
    EXPECT_EQ(Painted(kWhite), (Box{4, 6, 14, 12}));
    ClearScreen(kWhite);
    FrameRect(dc, &r, red);
    EXPECT_EQ(Painted(kWhite), (Box{4, 6, 14, 12}));
    EXPECT_EQ(Screen(4, 6), kRed);
    EXPECT_EQ(Screen(13, 11), kRed);
    EXPECT_EQ(Screen(5, 7), kWhite); // one pixel thick
    EXPECT_EQ(Screen(12, 10), kWhite);
    // An empty or inverted rectangle paints nothing.
    ClearScreen(kWhite);
    RECT inverted{10, 10, 5, 5};
    FillRect(dc, &inverted, red);
    FrameRect(dc, &inverted, red);
    EXPECT_TRUE(Painted(kWhite).empty());
    DeleteObject(red);
}

TEST_F(Drawing, InvertTwiceRestores) {
    HBRUSH red = CreateSolidBrush(kRed);
    RECT part{0, 0, 20, 20};
    FillRect(dc, &part, red);
    const std::vector<win16::gdi::Pixel> before = gdi.screen().pixels();
    RECT r{5, 5, 40, 30};
    InvertRect(dc, &r);
    EXPECT_EQ(Screen(6, 6), RGB(0, 255, 255));
    EXPECT_EQ(Screen(30, 25), kBlack);
    EXPECT_EQ(Screen(40, 30), kWhite);
    InvertRect(dc, &r);
    EXPECT_EQ(gdi.screen().pixels(), before);
    DeleteObject(red);
}

TEST_F(Drawing, RectangleBorderAndInteriorAndNullPen) {
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Rectangle(dc, 2, 2, 10, 8);
    EXPECT_EQ(Painted(kWhite), (Box{2, 2, 10, 8}));
    EXPECT_EQ(Screen(9, 7), kBlack);
    EXPECT_EQ(Screen(5, 5), RGB(128, 128, 128));
    ClearScreen(kWhite);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 2, 2, 10, 8);
    // Without a border the interior is one pixel smaller on the right and at the bottom.
    EXPECT_EQ(Painted(kWhite), (Box{2, 2, 9, 7}));
}

TEST_F(Drawing, EllipseStaysInItsBoxAndTouchesEachSide) {
    Ellipse(dc, 4, 4, 30, 20);
    EXPECT_EQ(Painted(kWhite), (Box{4, 4, 30, 20}));
    EXPECT_EQ(Screen(17, 12), kWhite); // white brush inside
    EXPECT_EQ(Screen(4, 4), kWhite);   // corners stay clear
}

TEST_F(Drawing, Rop2XorTwiceRestoresAndNopLeavesAlone) {
    const auto before = gdi.screen().pixels();
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
    for (int i = 0; i < 2; ++i) {
        MoveTo(dc, 1, 1);
        LineTo(dc, 40, 30);
    }
    EXPECT_EQ(gdi.screen().pixels(), before);
    SetROP2(dc, R2_NOP);
    MoveTo(dc, 1, 1);
    LineTo(dc, 40, 30);
    EXPECT_EQ(gdi.screen().pixels(), before);
}

TEST_F(Drawing, DashedPenLeavesGapsOnlyWhenTransparent) {
    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    SelectObject(dc, dot);
    SetBkColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    MoveTo(dc, 0, 3);
    LineTo(dc, 12, 3);
    EXPECT_EQ(Screen(0, 3), kBlack);
    EXPECT_EQ(Screen(3, 3), kWhite);
    EXPECT_EQ(Screen(6, 3), kBlack);
    SetBkMode(dc, OPAQUE);
    MoveTo(dc, 0, 5);
    LineTo(dc, 12, 5);
    EXPECT_EQ(Screen(3, 5), kRed);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

TEST_F(Drawing, BlitOperations) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(mem, bm);
    ASSERT_NE(old, 0);
    SetPixel(mem, 0, 0, RGB(0x12, 0x34, 0x56));
    const COLORREF dst = RGB(0xF0, 0x0F, 0x55);
    const COLORREF src = RGB(0x12, 0x34, 0x56);
    struct Case {
        DWORD rop;
        COLORREF want;
    } cases[] = {
        {SRCCOPY, src},        {SRCINVERT, dst ^ src},         {SRCAND, dst & src},
        {SRCPAINT, dst | src}, {DSTINVERT, (~dst) & 0xFFFFFF}, {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF}, {PATCOPY, RGB(192, 192, 192)},  {PATINVERT, dst ^ RGB(192, 192, 192)},
    };
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    for (const Case& c : cases) {
        SetPixel(dc, 10, 10, dst);
        EXPECT_TRUE(BitBlt(dc, 10, 10, 1, 1, mem, 0, 0, c.rop));
        EXPECT_EQ(Screen(10, 10), c.want) << std::hex << c.rop;
    }
    // Overlapping source and destination on one surface copies what was there before.
    for (int x = 0; x < 8; ++x)
        SetPixel(dc, x, 30, RGB(x * 10, 0, 0));
    BitBlt(dc, 2, 30, 6, 1, dc, 0, 30, SRCCOPY);
    for (int x = 2; x < 8; ++x)
        EXPECT_EQ(Screen(x, 30), RGB((x - 2) * 10, 0, 0));
    // A bitmap sits in one memory DC at a time, and a selected bitmap is not deleted.
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, bm), 0);
    EXPECT_FALSE(DeleteObject(bm));
    SelectObject(mem, old);
    EXPECT_TRUE(DeleteObject(bm));
    DeleteDC(other);
    DeleteDC(mem);
}

TEST_F(Drawing, MonochromeBlitsMapThroughTheTextAndBackgroundColours) {
    // 16x1, rows padded to 16 bits: the first four pixels white, the rest black.
    const BYTE bits[2] = {0xF0, 0x00};
    HBITMAP mono = CreateBitmap(16, 1, 1, 1, bits);
    ASSERT_NE(mono, 0);
    BITMAP info{};
    ASSERT_EQ(GetObject(mono, sizeof info, &info), (INT)sizeof info);
    const BYTE bitsPixel = info.bmBitsPixel;
    EXPECT_EQ(bitsPixel, 1);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, mono);
    SetTextColor(dc, kRed);
    SetBkColor(dc, RGB(0, 0, 255));
    BitBlt(dc, 0, 0, 16, 1, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(Screen(0, 0), RGB(0, 0, 255)); // white: the background colour
    EXPECT_EQ(Screen(8, 0), kRed);           // black: the text colour
    // Colour into monochrome: the source's background colour turns white, the rest black.
    SetBkColor(dc, kRed);
    BitBlt(mem, 0, 0, 16, 1, dc, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    HDC back = CreateCompatibleDC(dc);
    SelectObject(back, mono);
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kWhite);
    BitBlt(dc, 0, 2, 16, 1, back, 0, 0, SRCCOPY);
    EXPECT_EQ(Screen(0, 2), kBlack);
    EXPECT_EQ(Screen(8, 2), kWhite);
    DeleteDC(back);
    DeleteObject(mono);
}

TEST_F(Drawing, ClipsUnderAnOverlappingWindow) {
    // Window 2 lies under window 1, which covers its right half.
    windows.zOrder = {{1, Box{30, 0, 64, 48}, Box{30, 0, 64, 48}}, {2, Box{0, 0, 50, 40}, Box{2, 2, 48, 38}}};
    gdi.windowsChanged();
    HDC w = GetDC(2);
    RECT all{0, 0, 100, 100};
    FillRect(w, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Painted(kWhite), (Box{2, 2, 30, 38})); // client coordinates start at the client's corner
    RECT box;
    EXPECT_EQ(GetClipBox(w, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 28);
    // The window on top moves away: the same DC now reaches the whole client area.
    windows.zOrder[0].window = Box{60, 40, 64, 48};
    gdi.windowsChanged();
    FillRect(w, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Painted(kWhite), (Box{2, 2, 48, 38}));
    ReleaseDC(2, w);
    // GetDC(0) draws over every window.
    HDC screen = GetDC(0);
    RECT corner{60, 44, 64, 48};
    FillRect(screen, &corner, (HBRUSH)GetStockObject(GRAY_BRUSH));
    EXPECT_EQ(Screen(63, 47), RGB(128, 128, 128));
    ReleaseDC(0, screen);
}

TEST_F(Drawing, FirstTextOnANewWindowDcLandsInTheClientArea) {
    windows.zOrder = {{3, Box{20, 10, 64, 48}, Box{22, 12, 62, 46}}};
    gdi.windowsChanged();
    HDC w = GetDC(3);
    SetBkMode(w, TRANSPARENT);
    TextOut(w, 0, 0, "W", 1);
    Box painted = Painted(kWhite);
    EXPECT_FALSE(painted.empty());
    EXPECT_GE(painted.left, 22);
    EXPECT_GE(painted.top, 12);
    ReleaseDC(3, w);
}

TEST_F(Drawing, PaintDcClipsToTheUpdateRegion) {
    windows.zOrder = {{5, Box{0, 0, 64, 48}, Box{0, 0, 64, 48}}};
    gdi.windowsChanged();
    Region update = Region(Box{10, 10, 20, 20}).unite(Region(Box{30, 5, 35, 8}));
    HDC paint = gdi.openWindowDC(5, win16::gdi::WindowArea::Client, win16::gdi::Children::Drawn, update);
    ASSERT_NE(paint, 0);
    RECT all{0, 0, 64, 48};
    FillRect(paint, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(Screen(x, y) == kBlack, update.contains(x, y)) << x << "," << y;
    // The program's own clip narrows it further, and SaveDC/RestoreDC bring the wider one back.
    ClearScreen(kWhite);
    const INT saved = SaveDC(paint);
    EXPECT_EQ(IntersectClipRect(paint, 0, 0, 15, 15), SIMPLEREGION);
    FillRect(paint, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Painted(kWhite), (Box{10, 10, 15, 15}));
    EXPECT_TRUE(RestoreDC(paint, saved));
    FillRect(paint, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Screen(32, 6), kBlack);
    EXPECT_TRUE(gdi.releaseDC(paint));
}

TEST_F(Drawing, StaleAndWrongHandlesAnswerNothing) {
    HBRUSH b = CreateSolidBrush(kRed);
    ASSERT_TRUE(DeleteObject(b));
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, b);
    EXPECT_TRUE(Painted(kWhite).empty());
    EXPECT_EQ(SelectObject(dc, b), 0);
    EXPECT_FALSE(DeleteObject(b));
    EXPECT_EQ(SelectObject(dc, dc), 0); // a DC is not an object to select
    EXPECT_FALSE(DeleteObject(dc));     // nor to delete as one
    EXPECT_EQ(GetDC(77), 0);            // no such window
    EXPECT_EQ(SetPixel(0x1234, 1, 1, 0), static_cast<COLORREF>(-1));
    EXPECT_EQ(GetObject(b, sizeof(LOGBRUSH), nullptr), 0);
    // Handles are reused: the next object may well get the freed number.
    HBRUSH again = CreateSolidBrush(kBlack);
    EXPECT_EQ(again, b);
    DeleteObject(again);
    // Stock objects survive DeleteObject.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(GetStockObject(BLACK_BRUSH), sizeof lb, &lb), (INT)sizeof lb);
    const COLORREF color = lb.lbColor; // packed field: copy before comparing
    EXPECT_EQ(color, kBlack);
}

TEST_F(Drawing, SelectObjectAnswersThePreviousAndGetObjectDescribes) {
    HPEN pen = CreatePen(PS_DASH, 1, kRed);
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    LOGPEN lp{};
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), (INT)sizeof lp);
    const UINT style = lp.lopnStyle;
    EXPECT_EQ(style, PS_DASH);
    const COLORREF penColor = lp.lopnColor;
    EXPECT_EQ(penColor, kRed);
    // A short buffer gets what fits.
    BYTE two[2] = {};
    EXPECT_EQ(GetObject(pen, 2, two), 2);
    DeleteObject(pen);
    HFONT f = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    LOGFONT lf{};
    ASSERT_EQ(GetObject(f, sizeof lf, &lf), (INT)sizeof lf);
    const INT height = lf.lfHeight;
    EXPECT_EQ(height, -11);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    DeleteObject(f);
}

TEST_F(Drawing, SystemColourIndexPlusOneFillsWithThatColour) {
    RECT r{0, 0, 4, 4};
    FillRect(dc, &r, (HBRUSH)(COLOR_ACTIVECAPTION + 1));
    EXPECT_EQ(Screen(1, 1), GetSysColor(COLOR_ACTIVECAPTION));
    // The brush follows a changed colour.
    const INT index = COLOR_ACTIVECAPTION;
    const COLORREF green = RGB(0, 128, 0);
    SetSysColors(1, &index, &green);
    FillRect(dc, &r, (HBRUSH)(COLOR_ACTIVECAPTION + 1));
    EXPECT_EQ(Screen(1, 1), green);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST_F(Drawing, OriginsMoveDrawing) {
    SetViewportOrg(dc, 10, 5);
    SetWindowOrg(dc, 2, 1);
    SetPixel(dc, 2, 1, kRed);
    EXPECT_EQ(Screen(10, 5), kRed);
    EXPECT_EQ(GetPixel(dc, 2, 1), kRed);
}

namespace {

// A ternary ROP worked bit by bit from its index, with no source.
COLORREF RopByBits(BYTE index, COLORREF pattern, COLORREF dst) {
    COLORREF r = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const int p = (pattern >> bit) & 1, d = (dst >> bit) & 1;
        r |= static_cast<COLORREF>((index >> (p << 2 | d)) & 1) << bit;
    }
    return r;
}

COLORREF Scenery(int x, int y) {
    return RGB(x * 4, y * 5, (x ^ y) * 7);
}

} // namespace

// Hatched brushes with ROPs that read the destination, under a clip of several rectangles: every pixel
// inside is the ROP's own formula, every pixel outside is left alone.
TEST_F(Drawing, HatchedRopsUnderAComplexClipFollowTheirFormula) {
    const COLORREF hatchColor = RGB(0x12, 0x80, 0xF0), back = RGB(0x33, 0x44, 0x55);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, hatchColor);
    SelectObject(dc, hatch);
    SetBkColor(dc, back);
    ASSERT_EQ(ExcludeClipRect(dc, 20, 10, 40, 30), COMPLEXREGION);
    for (const DWORD rop : {DWORD{PATINVERT}, DWORD{0xA000C9}, DWORD{0x0F0001}})
        for (const int mode : {OPAQUE, TRANSPARENT}) {
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    gdi.screen().set(x, y, win16::gdi::PixelFromColor(Scenery(x, y)));
            SetBkMode(dc, mode);
            ASSERT_TRUE(PatBlt(dc, 0, 0, 64, 48, rop));
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const bool clipped = x >= 20 && x < 40 && y >= 10 && y < 30;
                    const int row = (0x80 >> (y & 7)) | (0x01 << (y & 7));
                    const bool set = (row >> (7 - (x & 7))) & 1;
                    COLORREF want = Scenery(x, y);
                    if (!clipped && (set || mode == OPAQUE))
                        want = RopByBits(static_cast<BYTE>(rop >> 16), set ? hatchColor : back, want);
                    ASSERT_EQ(Screen(x, y), want)
                        << std::hex << rop << " mode " << mode << " at " << std::dec << x << "," << y;
                }
        }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
}

// Text cut by a clip of several rectangles draws, inside the clip, the very pixels it draws unclipped.
TEST_F(Drawing, TextUnderAComplexClipKeepsItsPixelsInside) {
    auto draw = [&] {
        ClearScreen(kWhite);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 1, 2, "Wgj&Q|", 6);
        RECT r{0, 20, 64, 40};
        DrawText(dc, "Mx_y", 4, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        return gdi.screen().pixels();
    };
    const std::vector<win16::gdi::Pixel> whole = draw();
    ASSERT_NE(Painted(kWhite), Box{});
    ASSERT_EQ(ExcludeClipRect(dc, 10, 9, 30, 28), COMPLEXREGION);
    draw();
    int kept = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool clipped = x >= 10 && x < 30 && y >= 9 && y < 28;
            const COLORREF want = clipped ? kWhite : win16::gdi::ColorFromPixel(whole[y * 64 + x]);
            ASSERT_EQ(Screen(x, y), want) << x << "," << y;
            kept += !clipped && want != kWhite;
        }
    EXPECT_GT(kept, 20);
}
