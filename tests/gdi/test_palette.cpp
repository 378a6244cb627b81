// Palettes: colours by palette index on either kind of screen, realization into the system palette of
// a 256-colour screen (foreground first pick, background what is left, the windows told only when the
// system palette changes), and animation that recolours the screen without drawing.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "windows.h"

namespace {

using gdi_test::FakeWindows;
using win16::gdi::ColorFromPixel;
using win16::gdi::Gdi;
using win16::gdi::ScreenColors;

class RecordingNotices : public win16::gdi::SystemNotices {
  public:
    bool inForeground(HWND hwnd) const override { return hwnd != 0 && hwnd == foreground; }
    void paletteIsChanging(HWND hwnd) override { told.push_back({WM_PALETTEISCHANGING, hwnd}); }
    void paletteChanged(HWND hwnd) override { told.push_back({WM_PALETTECHANGED, hwnd}); }
    void spoolerStatus(WORD) override {}
    void sysColorsChanged() override {}
    HWND foreground = 0;
    std::vector<std::pair<UINT, HWND>> told;
};

// A logical palette from a list of colours, all with the same flags.
HPALETTE MakePalette(std::initializer_list<COLORREF> colors, BYTE flags = 0) {
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(colors.size());
    PALETTEENTRY* e = log->palPalEntry;
    for (COLORREF c : colors)
        *e++ = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), flags};
    return CreatePalette(log);
}

class PaletteTest : public ::testing::TestWithParam<ScreenColors> {
  protected:
    PaletteTest() : gdi(64, 48, GetParam()) {
        windows.zOrder = {{kFront, {0, 0, 32, 48}, {0, 0, 32, 48}},
                          {kBack, {32, 0, 64, 48}, {32, 0, 64, 48}}};
        gdi.setWindowSurfaces(&windows);
        gdi.setSystemNotices(&notices);
        notices.foreground = kFront;
    }
    COLORREF Screen(int x, int y) { return ColorFromPixel(gdi.screen().at(x, y)); }
    void Fill(HDC hdc, COLORREF color, RECT box = {0, 0, 32, 48}) {
        HBRUSH b = CreateSolidBrush(color);
        FillRect(hdc, &box, b);
        DeleteObject(b);
    }
    bool palette() const { return GetParam() == ScreenColors::Palette; }

    static constexpr HWND kFront = 0x10, kBack = 0x20;
    FakeWindows windows;
    Gdi gdi;
    RecordingNotices notices;
};

TEST_P(PaletteTest, DeviceCapsSayWhetherTheScreenHasAPalette) {
    HDC hdc = GetDC(0);
    const INT caps = GetDeviceCaps(hdc, RASTERCAPS);
    EXPECT_EQ((caps & RC_PALETTE) != 0, palette());
    EXPECT_EQ(GetDeviceCaps(hdc, SIZEPALETTE), palette() ? 256 : 0);
    EXPECT_EQ(GetDeviceCaps(hdc, NUMRESERVED), palette() ? 20 : 0);
    EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), palette() ? 8 : 32);
    EXPECT_EQ(GetDeviceCaps(hdc, NUMCOLORS), palette() ? 20 : -1);
    ReleaseDC(0, hdc);
}

TEST_P(PaletteTest, EntriesAreReadWrittenAndMatchedToTheNearest) {
    HPALETTE pal = MakePalette({RGB(0, 0, 0), RGB(200, 0, 0), RGB(0, 200, 0), RGB(10, 10, 250)});
    ASSERT_NE(pal, 0);
    WORD count = 0;
    EXPECT_EQ(GetObject(pal, sizeof count, &count), 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 4u);
    const struct {
        COLORREF color;
        UINT index;
    } nearest[] = {{RGB(0, 0, 0), 0},      {RGB(180, 20, 20), 1}, {RGB(0, 255, 0), 2},
                   {RGB(0, 0, 255), 3},    {RGB(90, 90, 90), 0},  {PALETTERGB(190, 0, 0), 1},
                   {RGB(255, 255, 255), 3}};
    for (const auto& n : nearest)
        EXPECT_EQ(GetNearestPaletteIndex(pal, n.color), n.index) << std::hex << n.color;
    PALETTEENTRY e[3]{};
    const PALETTEENTRY yellow{255, 255, 0, 0};
    EXPECT_EQ(SetPaletteEntries(pal, 3, 5, &yellow), 1u) << "only as many as there are";
    EXPECT_EQ(GetPaletteEntries(pal, 2, 3, e), 2u);
    EXPECT_EQ(e[1].peRed, 255);
    EXPECT_EQ(e[1].peGreen, 255);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(250, 250, 0)), 3u);
    EXPECT_EQ(GetNearestPaletteIndex(0, RGB(1, 2, 3)), 0u);
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(CreatePalette(nullptr), 0);
}

TEST_P(PaletteTest, PaletteColoursDrawThroughTheSelectedPalette) {
    HPALETTE pal = MakePalette({RGB(10, 20, 30), RGB(200, 100, 50)});
    HDC hdc = GetDC(kFront);
    EXPECT_EQ(SelectPalette(hdc, pal, FALSE), GetStockObject(DEFAULT_PALETTE));
    RealizePalette(hdc);
    Fill(hdc, PALETTEINDEX(1));
    EXPECT_EQ(Screen(5, 5), RGB(200, 100, 50)) << "the entry's own colour, realized or true";
    Fill(hdc, PALETTERGB(12, 22, 28));
    EXPECT_EQ(Screen(5, 5), palette() ? RGB(10, 20, 30) : RGB(12, 22, 28));
    Fill(hdc, PALETTEINDEX(7));
    EXPECT_EQ(Screen(5, 5), RGB(10, 20, 30)) << "past the end: entry 0";
    // Plain colours on a palette screen come from the static ones.
    Fill(hdc, RGB(250, 10, 10));
    EXPECT_EQ(Screen(5, 5), palette() ? RGB(255, 0, 0) : RGB(250, 10, 10));
    EXPECT_EQ(GetNearestColor(hdc, RGB(120, 120, 120)), palette() ? RGB(128, 128, 128) : RGB(120, 120, 120));
    ReleaseDC(kFront, hdc);
    // The default UI colours are static colours: nothing changes for them.
    HDC screen = GetDC(0);
    Fill(screen, RGB(192, 192, 192));
    EXPECT_EQ(Screen(5, 5), RGB(192, 192, 192));
    ReleaseDC(0, screen);
    DeleteObject(pal);
}

TEST_P(PaletteTest, ResizingKeepsTheEntriesAndAddsBlackOnesToRealizeAgain) {
    HPALETTE pal = MakePalette({RGB(10, 20, 30), RGB(200, 100, 50)}, PC_NOCOLLAPSE);
    HDC hdc = GetDC(kFront);
    SelectPalette(hdc, pal, FALSE);
    RealizePalette(hdc);
    ASSERT_TRUE(ResizePalette(pal, 4));
    PALETTEENTRY e[4]{};
    ASSERT_EQ(GetPaletteEntries(pal, 0, 4, e), 4u);
    EXPECT_EQ(e[1].peRed, 200);
    EXPECT_EQ(e[1].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(e[3].peRed | e[3].peGreen | e[3].peBlue | e[3].peFlags, 0);
    // Drawing with a new entry before realizing again finds the nearest colour, not a stale mapping.
    Fill(hdc, PALETTEINDEX(3));
    EXPECT_EQ(Screen(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(RealizePalette(hdc) > 0, palette()) << "not in place any more";
    const PALETTEENTRY plum{90, 0, 90, 0};
    SetPaletteEntries(pal, 3, 1, &plum);
    RealizePalette(hdc);
    Fill(hdc, PALETTEINDEX(3));
    EXPECT_EQ(Screen(5, 5), RGB(90, 0, 90));
    ASSERT_TRUE(ResizePalette(pal, 1));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 1u);
    Fill(hdc, PALETTEINDEX(1));
    EXPECT_EQ(Screen(5, 5), RGB(10, 20, 30)) << "gone: entry 0";
    EXPECT_FALSE(ResizePalette(pal, 0));
    EXPECT_FALSE(ResizePalette(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 30));
    EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 0, nullptr), 20u);
    EXPECT_FALSE(ResizePalette(0, 4));
    ReleaseDC(kFront, hdc);
    DeleteObject(pal);
}

TEST_P(PaletteTest, UpdateColorsMatchesStalePixelsToTheSystemPaletteNow) {
    HPALETTE first = MakePalette({RGB(100, 0, 0)});
    HPALETTE second = MakePalette({RGB(0, 0, 100), RGB(98, 0, 0)});
    HDC f = GetDC(kFront), b = GetDC(kBack);
    SelectPalette(f, first, FALSE);
    RealizePalette(f);
    Fill(f, PALETTEINDEX(0), RECT{0, 0, 32, 10});
    Fill(f, RGB(0, 0, 255), RECT{0, 10, 32, 20});
    // The other window takes the front and the system entries with it.
    notices.foreground = kBack;
    SelectPalette(b, second, FALSE);
    RealizePalette(b);
    IntersectClipRect(f, 0, 0, 16, 48);
    EXPECT_NE(UpdateColors(f), 0);
    EXPECT_EQ(Screen(5, 5), palette() ? RGB(98, 0, 0) : RGB(100, 0, 0)) << "the nearest in use now";
    EXPECT_EQ(Screen(20, 5), RGB(100, 0, 0)) << "outside the clip";
    EXPECT_EQ(Screen(5, 15), RGB(0, 0, 255)) << "static colours stay";
    // Pixels already matched are left as they are.
    Fill(b, PALETTEINDEX(0));
    EXPECT_NE(UpdateColors(b), 0);
    EXPECT_EQ(Screen(40, 5), RGB(0, 0, 100));
    EXPECT_EQ(UpdateColors(0), 0);
    ReleaseDC(kFront, f);
    ReleaseDC(kBack, b);
    DeleteObject(first);
    DeleteObject(second);
}

INSTANTIATE_TEST_SUITE_P(Screens, PaletteTest,
                         ::testing::Values(ScreenColors::TrueColor, ScreenColors::Palette),
                         [](const auto& info) {
                             return info.param == ScreenColors::Palette ? "Palette" : "TrueColor";
                         });

class SystemPaletteTest : public PaletteTest {};

PALETTEENTRY SystemEntry(HDC hdc, UINT index) {
    PALETTEENTRY e{};
    GetSystemPaletteEntries(hdc, index, 1, &e);
    return e;
}

COLORREF ColorOf(const PALETTEENTRY& e) {
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

TEST_P(SystemPaletteTest, TheForegroundRealizationTakesFreeEntriesAndTellsTheWindowsOnce) {
    HPALETTE pal = MakePalette({RGB(1, 2, 3), RGB(0, 0, 0), RGB(4, 5, 6)});
    HDC hdc = GetDC(kFront);
    SelectPalette(hdc, pal, FALSE);
    EXPECT_EQ(ColorOf(SystemEntry(hdc, 0)), RGB(0, 0, 0));
    EXPECT_EQ(ColorOf(SystemEntry(hdc, 255)), RGB(255, 255, 255));
    EXPECT_EQ(RealizePalette(hdc), 3u);
    // Black matches the static entry; the others take the first free ones.
    EXPECT_EQ(ColorOf(SystemEntry(hdc, 10)), RGB(1, 2, 3));
    EXPECT_EQ(ColorOf(SystemEntry(hdc, 11)), RGB(4, 5, 6));
    EXPECT_EQ(notices.told, (std::vector<std::pair<UINT, HWND>>{{WM_PALETTEISCHANGING, kFront},
                                                                {WM_PALETTECHANGED, kFront}}));
    notices.told.clear();
    EXPECT_EQ(RealizePalette(hdc), 0u) << "already in place";
    EXPECT_TRUE(notices.told.empty());
    Fill(hdc, PALETTEINDEX(2));
    EXPECT_EQ(Screen(5, 5), RGB(4, 5, 6));

    // Changed entries show once the palette is realized again.
    const PALETTEENTRY teal{0, 99, 99, 0};
    SetPaletteEntries(pal, 2, 1, &teal);
    EXPECT_GT(RealizePalette(hdc), 0u);
    Fill(hdc, PALETTEINDEX(2));
    EXPECT_EQ(Screen(5, 5), RGB(0, 99, 99));
    // Unrealized, it maps every entry again, into the same places: nothing to tell.
    notices.told.clear();
    EXPECT_TRUE(UnrealizeObject(pal));
    EXPECT_EQ(RealizePalette(hdc), 3u);
    EXPECT_TRUE(notices.told.empty());
    ReleaseDC(kFront, hdc);
    DeleteObject(pal);
}

TEST_P(SystemPaletteTest, BackgroundPalettesGetWhatIsLeftAndAreNotAnnounced) {
    HPALETTE front = MakePalette({RGB(1, 1, 1), RGB(2, 2, 2)});
    HPALETTE back = MakePalette({RGB(2, 2, 2), RGB(3, 3, 3)});
    HDC f = GetDC(kFront), b = GetDC(kBack);
    SelectPalette(f, front, FALSE);
    RealizePalette(f);
    notices.told.clear();
    SelectPalette(b, back, FALSE);
    EXPECT_EQ(RealizePalette(b), 2u);
    EXPECT_TRUE(notices.told.empty()) << "a background window changes nothing for the others";
    // (2,2,2) is shared with the foreground palette's entry; (3,3,3) takes the next free one.
    EXPECT_EQ(ColorOf(SystemEntry(b, 12)), RGB(3, 3, 3));
    Fill(b, PALETTEINDEX(1));
    EXPECT_EQ(Screen(40, 5), RGB(3, 3, 3));

    // The other window comes to the front: its realization hands the entries out again.
    notices.foreground = kBack;
    EXPECT_EQ(RealizePalette(b), 2u);
    EXPECT_EQ(ColorOf(SystemEntry(b, 10)), RGB(2, 2, 2));
    EXPECT_EQ(ColorOf(SystemEntry(b, 11)), RGB(3, 3, 3));
    EXPECT_EQ(notices.told.back(), std::make_pair(UINT{WM_PALETTECHANGED}, kBack));
    // Until it realizes again, the old front palette draws with the nearest colours there are.
    Fill(f, PALETTEINDEX(1));
    EXPECT_EQ(Screen(5, 5), RGB(2, 2, 2));
    // A DC that asks for the background never realizes in the foreground.
    SelectPalette(f, front, TRUE);
    notices.foreground = kFront;
    notices.told.clear();
    RealizePalette(f);
    EXPECT_TRUE(notices.told.empty());
    ReleaseDC(kFront, f);
    ReleaseDC(kBack, b);
    DeleteObject(front);
    DeleteObject(back);
}

TEST_P(SystemPaletteTest, FlagsDecideBetweenMatchingAndOwnEntries) {
    // In this order: the first finds every free entry as it was at start.
    const struct {
        BYTE flags;
        bool ownEntry; // takes free entry 10 rather than matching the static red
    } cases[] = {{0, false}, {PC_NOCOLLAPSE, true}, {PC_RESERVED, true}};
    for (const auto& c : cases) {
        HPALETTE pal = MakePalette({RGB(255, 0, 0)}, c.flags);
        HDC hdc = GetDC(kFront);
        SelectPalette(hdc, pal, FALSE);
        RealizePalette(hdc);
        Fill(hdc, PALETTEINDEX(0));
        EXPECT_EQ(Screen(1, 1), RGB(255, 0, 0));
        EXPECT_EQ(ColorOf(SystemEntry(hdc, 10)) == RGB(255, 0, 0), c.ownEntry) << int{c.flags};
        // Matching a static colour takes nothing, so the system palette did not change.
        if (!c.ownEntry) {
            EXPECT_TRUE(notices.told.empty());
        }
        SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        ReleaseDC(kFront, hdc);
        DeleteObject(pal);
        notices.told.clear();
    }
    // An explicit entry names the system index itself.
    HPALETTE pal = MakePalette({RGB(249, 0, 0)}, PC_EXPLICIT);
    HDC hdc = GetDC(kFront);
    SelectPalette(hdc, pal, FALSE);
    RealizePalette(hdc);
    Fill(hdc, PALETTEINDEX(0));
    EXPECT_EQ(Screen(1, 1), RGB(255, 0, 0)) << "system entry 249";
    ReleaseDC(kFront, hdc);
    DeleteObject(pal);
}

TEST_P(SystemPaletteTest, AnimationRecoloursTheScreenWithoutDrawing) {
    // Entry 0 starts as the static red: only the pixels drawn with the entry follow it.
    HPALETTE pal = MakePalette({RGB(255, 0, 0), RGB(20, 0, 0)}, PC_RESERVED);
    HPALETTE plain = MakePalette({RGB(30, 0, 0)});
    HDC hdc = GetDC(kFront);
    SelectPalette(hdc, pal, FALSE);
    RealizePalette(hdc);
    Fill(hdc, PALETTEINDEX(0), RECT{0, 0, 10, 10});
    Fill(hdc, PALETTEINDEX(1), RECT{10, 0, 20, 10});
    Fill(hdc, RGB(255, 0, 0), RECT{20, 0, 30, 10});
    // Rotating the two entries swaps the colours on the screen.
    const PALETTEENTRY swapped[2] = {{20, 0, 0, PC_RESERVED}, {255, 0, 0, PC_RESERVED}};
    AnimatePalette(pal, 0, 2, swapped);
    EXPECT_EQ(Screen(5, 5), RGB(20, 0, 0));
    EXPECT_EQ(Screen(15, 5), RGB(255, 0, 0));
    EXPECT_EQ(Screen(25, 5), RGB(255, 0, 0)) << "static colours stay";
    const PALETTEENTRY bothRed[2] = {{255, 0, 0, PC_RESERVED}, {255, 0, 0, PC_RESERVED}};
    AnimatePalette(pal, 0, 2, bothRed);
    EXPECT_EQ(Screen(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Screen(15, 5), RGB(255, 0, 0)) << "the same colour twice on the screen, each its own entry";
    AnimatePalette(pal, 1, 1, &swapped[0]);
    EXPECT_EQ(Screen(15, 5), RGB(20, 0, 0));
    EXPECT_EQ(Screen(5, 5), RGB(255, 0, 0));
    PALETTEENTRY e{};
    GetPaletteEntries(pal, 1, 1, &e);
    EXPECT_EQ(e.peRed, 20) << "the logical entries follow too";
    // Entries that are not PC_RESERVED are not animated.
    const PALETTEENTRY green{0, 255, 0, 0};
    AnimatePalette(plain, 0, 1, &green);
    GetPaletteEntries(plain, 0, 1, &e);
    EXPECT_EQ(e.peRed, 30);
    EXPECT_EQ(e.peGreen, 0);
    ReleaseDC(kFront, hdc);
    DeleteObject(pal);
    DeleteObject(plain);
}

INSTANTIATE_TEST_SUITE_P(Screens, SystemPaletteTest, ::testing::Values(ScreenColors::Palette),
                         [](const auto&) { return "Palette"; });

TEST(TrueColorPalette, AnimationChangesOnlyTheLogicalEntriesAndNothingIsTold) {
    FakeWindows windows;
    windows.zOrder = {{0x10, {0, 0, 32, 48}, {0, 0, 32, 48}}};
    Gdi gdi(64, 48);
    gdi.setWindowSurfaces(&windows);
    RecordingNotices notices;
    notices.foreground = 0x10;
    gdi.setSystemNotices(&notices);
    HPALETTE pal = MakePalette({RGB(10, 0, 0)}, PC_RESERVED);
    HDC hdc = GetDC(0x10);
    SelectPalette(hdc, pal, FALSE);
    EXPECT_EQ(RealizePalette(hdc), 0u);
    RECT box{0, 0, 10, 10};
    HBRUSH b = CreateSolidBrush(PALETTEINDEX(0));
    FillRect(hdc, &box, b);
    const PALETTEENTRY next{40, 0, 0, PC_RESERVED};
    AnimatePalette(pal, 0, 1, &next);
    EXPECT_EQ(ColorFromPixel(gdi.screen().at(5, 5)), RGB(10, 0, 0)) << "no hardware palette";
    FillRect(hdc, &box, b);
    EXPECT_EQ(ColorFromPixel(gdi.screen().at(5, 5)), RGB(40, 0, 0)) << "drawn again with the new entry";
    EXPECT_EQ(GetSystemPaletteEntries(hdc, 0, 0, nullptr), 0u);
    EXPECT_TRUE(notices.told.empty());
    DeleteObject(b);
    ReleaseDC(0x10, hdc);
    DeleteObject(pal);
}

} // namespace
