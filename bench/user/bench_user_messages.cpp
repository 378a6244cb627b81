// What a spy adds to every message: sends across tasks, sends through hooks, and the post/get path.
#include <benchmark/benchmark.h>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

HHOOK hooks[2];

LRESULT CALLBACK Answer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return lParam + 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PassOn0(INT code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(hooks[0], code, wParam, lParam);
}
LRESULT CALLBACK PassOn1(INT code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(hooks[1], code, wParam, lParam);
}

struct Desk {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    Desk() {
        WNDCLASS wc{};
        wc.lpfnWndProc = Answer;
        wc.lpszClassName = "Bench";
        RegisterClass(&wc);
    }
    ~Desk() { kernel.scheduler().shutdown(); }
};

// Target: at most 150 ns for a SendMessage to another task's window and back (a context switch pair
// measured about 12.5 ns here).
void BM_SendAcrossTasks(benchmark::State& state) {
    Desk desk;
    static HWND receiver;
    desk.kernel.scheduler().createTask({"receiver"}, [] {
        receiver = CreateWindow("Bench", "r", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0))
            DispatchMessage(&m);
        return 0;
    });
    desk.kernel.scheduler().runUntilIdle();
    desk.kernel.scheduler().createTask({"sender"}, [&state] {
        LPARAM v = 0;
        for (auto _ : state)
            v = SendMessage(receiver, WM_USER, 0, v);
        benchmark::DoNotOptimize(v);
        return 0;
    });
    desk.kernel.scheduler().runUntilIdle();
}
BENCHMARK(BM_SendAcrossTasks);

// Target: at most 60 ns for a same-task SendMessage through two system-wide WH_CALLWNDPROC hooks.
void BM_SendThroughTwoHooks(benchmark::State& state) {
    Desk desk;
    HWND hwnd = CreateWindow("Bench", "h", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    hooks[0] = SetWindowsHookEx(WH_CALLWNDPROC, PassOn0, 0, 0);
    hooks[1] = SetWindowsHookEx(WH_CALLWNDPROC, PassOn1, 0, 0);
    LPARAM v = 0;
    for (auto _ : state)
        v = SendMessage(hwnd, WM_USER, 0, v);
    benchmark::DoNotOptimize(v);
    UnhookWindowsHookEx(hooks[0]);
    UnhookWindowsHookEx(hooks[1]);
}
BENCHMARK(BM_SendThroughTwoHooks);

// Target: at least 5 million PostMessage + GetMessage pairs per second.
void BM_PostAndGet(benchmark::State& state) {
    Desk desk;
    HWND hwnd = CreateWindow("Bench", "p", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    MSG m;
    for (auto _ : state) {
        PostMessage(hwnd, WM_USER, 0, 1);
        GetMessage(&m, 0, 0, 0);
    }
    benchmark::DoNotOptimize(m);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostAndGet);

} // namespace
