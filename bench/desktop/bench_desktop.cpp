// The frame's hot paths: hit testing on every pointer move, a whole frame repainted on activation, and
// a settle of the desktop when nothing changed (the display loop does one every frame).
#include <benchmark/benchmark.h>

#include "session/system.h"
#include "win16/constants.h"
#include "win16/menus.h"
#include "win16/user.h"

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Desktop {
    win16::session::System system;
    HWND window = 0;
    Desktop() {
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "Bench";
        RegisterClass(&wc);
        window = CreateWindow("Bench", "A window with a caption", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 40, 40,
                              400, 300, 0, 0, 0, 0);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        system.settle();
    }
};

// Target: <= 300 ns per WM_NCHITTEST through SendMessage (a pointer move costs one).
void BM_HitTest(benchmark::State& state) {
    Desktop d;
    const POINT points[] = {{45, 45}, {200, 50}, {420, 200}, {200, 200}, {430, 330}, {60, 50}};
    std::size_t i = 0;
    for (auto _ : state) {
        const POINT& p = points[i++ % std::size(points)];
        benchmark::DoNotOptimize(SendMessage(d.window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    }
}
BENCHMARK(BM_HitTest);

// Target: <= 300 ns per WM_NCHITTEST on a window whose menu bar wraps onto two rows (the frame's
// layout counts the bar's rows each time).
void BM_HitTestWithTwoRowMenuBar(benchmark::State& state) {
    Desktop d;
    HMENU bar = CreateMenu();
    for (const char* text : {"&Spy", "&Window", "&Options!", "&Include", "Help"})
        AppendMenu(bar, MF_POPUP, CreatePopupMenu(), text);
    SetMenu(d.window, bar);
    MoveWindow(d.window, 40, 40, 260, 300, TRUE);
    const POINT points[] = {{45, 45}, {100, 70}, {100, 90}, {200, 200}, {280, 330}, {60, 50}};
    std::size_t i = 0;
    for (auto _ : state) {
        const POINT& p = points[i++ % std::size(points)];
        benchmark::DoNotOptimize(SendMessage(d.window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    }
}
BENCHMARK(BM_HitTestWithTwoRowMenuBar);

// Target: <= 100 us to repaint a 400 by 300 frame with caption, boxes and a scroll bar (WM_NCACTIVATE).
void BM_FrameRepaint(benchmark::State& state) {
    Desktop d;
    bool active = false;
    for (auto _ : state)
        SendMessage(d.window, WM_NCACTIVATE, active = !active, 0);
}
BENCHMARK(BM_FrameRepaint);

// Target: <= 20 us for a settle with nothing to do (the display loop runs one every 15 ms).
void BM_IdleSettle(benchmark::State& state) {
    Desktop d;
    for (auto _ : state)
        d.system.settle();
}
BENCHMARK(BM_IdleSettle);

// Target: <= 20 us for a settle with nothing to do while the window is an icon with its title below.
void BM_IdleSettleWithAnIcon(benchmark::State& state) {
    Desktop d;
    ShowWindow(d.window, SW_MINIMIZE);
    d.system.settle();
    for (auto _ : state)
        d.system.settle();
}
BENCHMARK(BM_IdleSettleWithAnIcon);

} // namespace
