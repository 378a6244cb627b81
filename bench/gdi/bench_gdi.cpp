// Drawing speed on the default 640x480 screen.
#include <string>

#include <benchmark/benchmark.h>

#include "gdi/gdi_layer.h"
#include "win16/gdi.h"
#include "win16/palette.h"

namespace {

struct Screen {
    win16::gdi::Gdi gdi{640, 480};
    HDC dc = GetDC(0);
    ~Screen() { ReleaseDC(0, dc); }
};

// Target: at least 1,000 full-screen fills per second (under 1 ms each).
void BM_FullScreenFillRect(benchmark::State& state) {
    Screen s;
    RECT all{0, 0, 640, 480};
    HBRUSH brushes[2] = {(HBRUSH)GetStockObject(WHITE_BRUSH), (HBRUSH)GetStockObject(LTGRAY_BRUSH)};
    int i = 0;
    for (auto _ : state) {
        FillRect(s.dc, &all, brushes[i++ & 1]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullScreenFillRect)->Unit(benchmark::kMicrosecond);

// Target: 1,000 characters of TextOut in under 100 us.
void BM_TextOut1000Characters(benchmark::State& state) {
    Screen s;
    const std::string line = "The quick brown fox jumps over the lazy dog. 0123456789 WM_PAINT WM_USER+1 ";
    std::string text;
    while (text.size() < 1000)
        text += line;
    text.resize(1000);
    SetBkMode(s.dc, TRANSPARENT);
    SelectObject(s.dc, GetStockObject(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Ten lines of 100 characters, as a log window draws them.
        for (int row = 0; row < 10; ++row)
            TextOut(s.dc, 0, row * 16, text.data() + row * 100, 100);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TextOut1000Characters)->Arg(SYSTEM_FONT)->Arg(ANSI_VAR_FONT)->Unit(benchmark::kMicrosecond);

// Target: InvertRect of the whole 640x480 screen in under 200 us.
void BM_InvertRectFullScreen(benchmark::State& state) {
    Screen s;
    RECT all{0, 0, 640, 480};
    for (auto _ : state) {
        InvertRect(s.dc, &all);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InvertRectFullScreen)->Unit(benchmark::kMicrosecond);

// Target: one AnimatePalette step on a full 640x480 palette screen, half of it in animated colours, in
// under 1 ms (PALETTE animates five times a second).
void BM_AnimatePaletteFullScreen(benchmark::State& state) {
    win16::gdi::Gdi gdi{640, 480, win16::gdi::ScreenColors::Palette};
    HDC dc = GetDC(0);
    constexpr int kEntries = 24;
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[kEntries - 1];
    } log{};
    log.head.palVersion = 0x300;
    log.head.palNumEntries = kEntries;
    PALETTEENTRY* entries = log.head.palPalEntry;
    for (int i = 0; i < kEntries; ++i)
        entries[i] = PALETTEENTRY{static_cast<BYTE>(i * 10), 50, 100, PC_RESERVED};
    HPALETTE pal = CreatePalette(&log.head);
    SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    for (int i = 0; i < kEntries; ++i) {
        RECT band{static_cast<INT>(i * 640 / kEntries), 0, static_cast<INT>((i + 1) * 640 / kEntries), 240};
        HBRUSH b = CreateSolidBrush(PALETTEINDEX(i));
        FillRect(dc, &band, b);
        DeleteObject(b);
    }
    PALETTEENTRY next[kEntries];
    int shift = 0;
    for (auto _ : state) {
        ++shift;
        for (int i = 0; i < kEntries; ++i)
            next[i] = PALETTEENTRY{static_cast<BYTE>(((i + shift) % kEntries) * 10), 50, 100, PC_RESERVED};
        AnimatePalette(pal, 0, kEntries, next);
        benchmark::ClobberMemory();
    }
    ReleaseDC(0, dc);
    DeleteObject(pal);
}
BENCHMARK(BM_AnimatePaletteFullScreen)->Unit(benchmark::kMicrosecond);

} // namespace
