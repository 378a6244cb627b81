#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/text_box.h"
#include "support/case_name.h"

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

class Text : public GdiTest {
  protected:
    void SetUp() override {
        ClearScreen(kWhite);
        dc = GetDC(0);
        SetBkMode(dc, TRANSPARENT);
    }
    void TearDown() override { ReleaseDC(0, dc); }
    int Extent(const char* s) { return LOWORD(GetTextExtent(dc, s, static_cast<INT>(strlen(s)))); }
    int LineHeight() {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        return tm.tmHeight;
    }
    RECT Calc(const char* s, RECT r, UINT format) {
        DrawText(dc, s, -1, &r, format | DT_CALCRECT);
        return r;
    }
    HDC dc = 0;
};

struct MetricsCase {
    int stock;
    const char* face;
    int height, ascent, descent;
};

void PrintTo(const MetricsCase& c, std::ostream* os) {
    *os << c.face;
}

class StockFontMetrics : public Text, public ::testing::WithParamInterface<MetricsCase> {};

} // namespace

// The figures dialogs and window frames are laid out with; a change here moves every window.
TEST_P(StockFontMetrics, StayPut) {
    const MetricsCase c = GetParam();
    SelectObject(dc, GetStockObject(c.stock));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, c.height);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    char face[LF_FACESIZE];
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, c.face);
    // The same request realised again measures the same.
    TEXTMETRIC again{};
    GetTextMetrics(dc, &again);
    EXPECT_EQ(memcmp(&tm, &again, sizeof tm), 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, StockFontMetrics,
                         ::testing::Values(MetricsCase{SYSTEM_FONT, "System", 16, 13, 3},
                                           MetricsCase{ANSI_VAR_FONT, "MS Sans Serif", 14, 11, 3},
                                           MetricsCase{ANSI_FIXED_FONT, "Courier", 17, 13, 4}),
                         win16::testing::NamedBy(&MetricsCase::face));

TEST_F(Text, DialogFontIsEightPointSansAt96Dpi) {
    HFONT f = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                         "MS Sans Serif");
    SelectObject(dc, f);
    TEXTMETRIC mine{}, stock{};
    GetTextMetrics(dc, &mine);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    GetTextMetrics(dc, &stock);
    EXPECT_EQ(memcmp(&mine, &stock, sizeof mine), 0);
    // Fixed pitch: every character advances alike.
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(Extent("iiii"), Extent("WWWW"));
    DeleteObject(f);
}

TEST_F(Text, ExtremeHeightsAreClampedNotOverflowed) {
    for (INT height : {INT(32767), INT(-32768), INT(1), INT(-1)}) {
        HFONT f = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                             VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        ASSERT_NE(f, 0) << height;
        HGDIOBJ old = SelectObject(dc, f);
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(dc, &tm)) << height;
        EXPECT_GT(tm.tmHeight, 0) << height;
        SelectObject(dc, old);
        DeleteObject(f);
    }
}

TEST_F(Text, DrawingStaysWithinTheMeasuredExtent) {
    const char* samples[] = {"Hello", "WWW", "iiii", "Ab 1.0", "gjpqy", "fff."};
    for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT}) {
        SelectObject(dc, GetStockObject(stock));
        for (const char* s : samples) {
            ClearScreen(kWhite);
            TextOut(dc, 2, 2, s, static_cast<INT>(strlen(s)));
            const Box p = Painted(kWhite);
            const int extent = Extent(s);
            EXPECT_GE(p.left, 2) << s;
            EXPECT_LE(p.right, 2 + extent) << s;
            EXPECT_GT(p.right, 2 + extent - 4) << s; // the last glyph ends near the extent
            EXPECT_GE(p.top, 2) << s;
            EXPECT_LE(p.bottom, 2 + LineHeight()) << s;
            // DrawText measures a single line exactly as GetTextExtent does.
            RECT r = Calc(s, RECT{0, 0, 300, 100}, DT_SINGLELINE | DT_NOPREFIX);
            EXPECT_EQ(r.right, extent);
            EXPECT_EQ(r.bottom, LineHeight());
        }
    }
}

TEST_F(Text, CharactersCutBetweenClipBoxesDrawWhatTheyDrawWhole) {
    // Whole characters are drawn by rows, cut ones run by run: both must paint the same pixels. Two clip
    // boxes of different widths meet in the middle of the line, so every character straddles them.
    const char* text = "Ag@W%";
    for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT}) {
        SelectObject(dc, GetStockObject(stock));
        SelectClipRgn(dc, 0);
        ClearScreen(kWhite);
        TextOut(dc, 1, 2, text, 5);
        const std::vector<win16::gdi::Pixel> whole = gdi.screen().pixels();
        ClearScreen(kWhite);
        const int split = 2 + LineHeight() / 2;
        HRGN top = CreateRectRgn(0, 0, 64, split), rest = CreateRectRgn(0, split, 63, 48);
        CombineRgn(top, top, rest, RGN_OR);
        ASSERT_EQ(SelectClipRgn(dc, top), COMPLEXREGION);
        TextOut(dc, 1, 2, text, 5);
        EXPECT_EQ(gdi.screen().pixels(), whole) << stock;
        EXPECT_FALSE(Painted(kWhite).empty());
        DeleteObject(top);
        DeleteObject(rest);
    }
    SelectClipRgn(dc, 0);
}

TEST_F(Text, OpaqueBackgroundFillsTheCharacterCell) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kRed);
    TextOut(dc, 3, 4, "Ab", 2);
    EXPECT_EQ(Painted(kWhite), (Box{3, 4, 3 + Extent("Ab"), 4 + LineHeight()}));
}

TEST_F(Text, WordBreaksFollowTheRectangleWidth) {
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    const int h = LineHeight();
    const int twoWords = Extent("one two");
    struct Case {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"one two three", twoWords, 2},
        {"one two three", twoWords - 1, 3},
        {"one two three", 1000, 1},
        {"one\r\ntwo", 1000, 2},
        {"one\ntwo\n", 1000, 2},
        {"one  two", Extent("one"), 2}, // the spaces at the break belong to neither line
        {"", 100, 0},
    };
    for (const Case& c : cases) {
        RECT r = Calc(c.text, RECT{0, 0, static_cast<INT>(c.width), 0}, DT_WORDBREAK);
        EXPECT_EQ(r.bottom, c.lines * h) << c.text << " in " << c.width;
    }
    // Drawn, the second line starts at the left edge one line down.
    RECT r{0, 0, static_cast<INT>(twoWords), 40};
    EXPECT_EQ(DrawText(dc, "one two three", -1, &r, DT_WORDBREAK), 2 * h);
    ClearScreen(kWhite);
    RECT line2{0, static_cast<INT>(h), static_cast<INT>(twoWords), 48};
    DrawText(dc, "three", -1, &line2, DT_LEFT);
    const auto alone = gdi.screen().pixels();
    ClearScreen(kWhite);
    DrawText(dc, "one two three", -1, &r, DT_WORDBREAK);
    for (int y = h; y < 2 * h; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(gdi.screen().at(x, y), alone[y * 64 + x]) << x << "," << y;
    // Without DT_WORDBREAK a line is never broken, and the rectangle grows to fit it.
    RECT wide = Calc("one two three", RECT{0, 0, 10, 0}, DT_LEFT);
    EXPECT_EQ(wide.right, Extent("one two three"));
    EXPECT_EQ(wide.bottom, h);
}

TEST_F(Text, WordWiderThanTheRectangleIsCutAtTheEdge) {
    const char* word = "Extraordinarily";
    ASSERT_GT(Extent(word), 30);
    RECT r{4, 4, 30, 40};
    RECT calc = Calc(word, r, DT_WORDBREAK);
    EXPECT_EQ(calc.right, 30);
    EXPECT_EQ(calc.bottom, 4 + LineHeight());
    DrawText(dc, word, -1, &r, DT_WORDBREAK);
    const Box p = Painted(kWhite);
    EXPECT_EQ(p.right, 30); // drawn up to the edge, not past it
    EXPECT_GE(p.left, 4);
    // Several wrapped lines keep the rectangle's width.
    RECT several = Calc("a b c d e f g h", RECT{0, 0, static_cast<INT>(Extent("a b")), 0}, DT_WORDBREAK);
    EXPECT_EQ(several.right, Extent("a b"));
}

TEST_F(Text, MnemonicsAreUnderlinedAndTakeNoRoom) {
    SetBkMode(dc, TRANSPARENT);
    EXPECT_EQ(Calc("&File", RECT{0, 0, 200, 0}, DT_SINGLELINE).right, Extent("File"));
    EXPECT_EQ(Calc("A&&B", RECT{0, 0, 200, 0}, DT_SINGLELINE).right, Extent("A&B"));
    EXPECT_EQ(Calc("&File", RECT{0, 0, 200, 0}, DT_SINGLELINE | DT_NOPREFIX).right, Extent("&File"));
    // The underline sits under the F only, one row below the baseline.
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT r{0, 0, 64, 20};
    DrawText(dc, "&File", -1, &r, DT_SINGLELINE);
    const int row = tm.tmAscent + 1;
    const int f = Extent("F");
    for (int x = 0; x < f; ++x)
        EXPECT_EQ(Screen(x, row), kBlack) << x;
    for (int x = f + 1; x < Extent("File"); ++x)
        EXPECT_EQ(Screen(x, row), kWhite) << x;
}

TEST_F(Text, AlignmentWithinTheRectangle) {
    const int w = Extent("Ok"), h = LineHeight();
    struct Case {
        UINT format;
        int left, top;
    } cases[] = {
        {DT_SINGLELINE | DT_LEFT, 0, 0},
        {DT_SINGLELINE | DT_RIGHT, 60 - w, 0},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, (60 - w) / 2, (40 - h) / 2},
        {DT_SINGLELINE | DT_BOTTOM, 0, 40 - h},
    };
    for (const Case& c : cases) {
        ClearScreen(kWhite);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kRed);
        RECT r{0, 0, 60, 40};
        DrawText(dc, "Ok", -1, &r, c.format);
        EXPECT_EQ(Painted(kWhite), (Box{c.left, c.top, c.left + w, c.top + h})) << std::hex << c.format;
    }
}

TEST_F(Text, TabsExpandToEightAverageCharacters) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(Calc("a\tb", RECT{0, 0, 300, 0}, DT_SINGLELINE | DT_EXPANDTABS).right,
              8 * tm.tmAveCharWidth + Extent("b"));
    EXPECT_EQ(Calc("\tb", RECT{0, 0, 300, 0}, DT_SINGLELINE | DT_EXPANDTABS).right,
              8 * tm.tmAveCharWidth + Extent("b"));
}

TEST_F(Text, AlignedTextOutAndTheCurrentPosition) {
    const int w = Extent("Hi");
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOut(dc, 40, 30, "Hi", 2);
    Box p = Painted(kWhite);
    EXPECT_LE(p.right, 40);
    EXPECT_GE(p.left, 40 - w);
    EXPECT_LE(p.bottom, 30);
    ClearScreen(kWhite);
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 5, 5);
    TextOut(dc, 0, 0, "Hi", 2);
    EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(5 + w, 5)));
}

// A single line that needs no layout takes DrawText's quick way: it must draw the pixels and answer the
// height that the way through the layout does, whatever the alignment, clip and background.
TEST_F(Text, QuickSingleLineDrawsWhatTheLayoutDraws) {
    struct Case {
        const char* text;
        UINT format;
        RECT rect;
    } cases[] = {
        {"WM_KEYDOWN", DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER, {2, 3, 62, 19}}, // a list row, cut
        {"Ok", DT_SINGLELINE | DT_CENTER | DT_VCENTER, {0, 0, 60, 40}},
        {"gjpq", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {5, 5, 50, 30}},
        {"Wide line", DT_SINGLELINE | DT_NOCLIP | DT_CENTER, {20, 10, 30, 12}},
        {"A&&B &x", DT_SINGLELINE | DT_NOPREFIX, {1, 1, 63, 47}},
        {"a\r\nb", DT_SINGLELINE | DT_EXTERNALLEADING | DT_VCENTER, {-3, 0, 40, 30}},
        {"", DT_SINGLELINE | DT_VCENTER, {0, 0, 40, 30}},
    };
    for (int stock : {SYSTEM_FONT, ANSI_VAR_FONT}) {
        SelectObject(dc, GetStockObject(stock));
        for (int mode : {TRANSPARENT, OPAQUE}) {
            SetBkMode(dc, mode);
            SetBkColor(dc, kRed);
            for (const Case& c : cases) {
                auto draw = [&](win16::gdi::TextRoute route) {
                    ClearScreen(kWhite);
                    RECT r = c.rect;
                    auto a = win16::gdi::Access(dc);
                    const INT height = win16::gdi::DrawTextIn(*a, c.text, r, c.format, route);
                    return std::make_pair(height, gdi.screen().pixels());
                };
                const auto laidOut = draw(win16::gdi::TextRoute::LaidOut);
                EXPECT_EQ(draw(win16::gdi::TextRoute::Fitting), laidOut)
                    << c.text << " " << stock << " " << mode;
            }
        }
    }
}
