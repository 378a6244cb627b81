// Drawing speed on the default 640x480 screen.
#include <string>

#include <benchmark/benchmark.h>

#include "gdi/gdi_layer.h"
#include "win16/gdi.h"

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

} // namespace
