// What TAPHOOK's two hook procedures add to a message of a window that is not watched while watching
// is on: the same traffic with no hook installed, then with the library watching another window.
#include <benchmark/benchmark.h>

#include <chrono>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

LRESULT CALLBACK Answer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return lParam + 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Desk {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    HWND receiver = 0, watched = 0, unwatched = 0;
    HINSTANCE library = 0;

    Desk() {
        kernel.modules().loader().setSearchPath({SYSTEM_MODULE_DIR});
        WNDCLASS wc{};
        wc.lpfnWndProc = Answer;
        wc.lpszClassName = "Bench";
        RegisterClass(&wc);
        receiver = CreateWindow("Bench", "r", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
        watched = CreateWindow("Bench", "w", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
        unwatched = CreateWindow("Bench", "u", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    }
    ~Desk() {
        if (library) FreeLibrary(library);
        kernel.modules().shutdown();
    }
    bool watch() {
        library = LoadLibrary("TAPHOOK");
        if (library < 32) return false;
        auto install = reinterpret_cast<INT (*)(HWND, HWND)>(GetProcAddress(library, "INSTALLHOOK"));
        return install && install(watched, receiver) == 0;
    }
};

void Send(HWND hwnd, LPARAM& v) {
    v = SendMessage(hwnd, WM_USER, 0, v);
}

void PostAndGet(HWND hwnd, LPARAM& v) {
    MSG m;
    PostMessage(hwnd, WM_USER, 0, v);
    GetMessage(&m, 0, 0, 0);
    v += m.lParam;
}

// Nanoseconds per call of step on hwnd, over n calls.
template <class Step> double PerCall(Step step, HWND hwnd, int n) {
    LPARAM v = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        step(hwnd, v);
    benchmark::DoNotOptimize(v);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
}

// Runs the step with no hook first (measured apart for the `ratio` counter), then with TAPHOOK
// watching another window (the timed loop).
template <class Step> void Unwatched(benchmark::State& state, Step step) {
    Desk desk;
    constexpr int kBaseline = 200000;
    PerCall(step, desk.unwatched, kBaseline / 10); // warm up
    double bare = PerCall(step, desk.unwatched, kBaseline);
    if (!desk.watch()) {
        state.SkipWithError("TAPHOOK did not load");
        return;
    }
    LPARAM v = 0;
    for (auto _ : state)
        step(desk.unwatched, v);
    benchmark::DoNotOptimize(v);
    double hooked = PerCall(step, desk.unwatched, kBaseline);
    state.counters["bare_ns"] = bare;
    state.counters["ratio"] = hooked / bare;
}

// Target: ratio at most 1.25 against the same send with no hook installed.
void BM_TapHookSameTaskSend(benchmark::State& state) {
    Unwatched(state, Send);
}
BENCHMARK(BM_TapHookSameTaskSend);

// Target: ratio at most 1.25 against the same PostMessage + GetMessage pair with no hook installed.
void BM_TapHookPostAndGet(benchmark::State& state) {
    Unwatched(state, PostAndGet);
}
BENCHMARK(BM_TapHookPostAndGet);

// Reference, no target: the same traffic through one hook that only passes the message on, to tell
// the runtime's hook dispatch (record building, chain walk, CallNextHookEx) from TAPHOOK's own test.
HHOOK passOnHook;
LRESULT CALLBACK PassOn(INT code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(passOnHook, code, wParam, lParam);
}

template <class Step> void ThroughHook(benchmark::State& state, Step step, INT type, HOOKPROC proc) {
    Desk desk;
    passOnHook = SetWindowsHookEx(type, proc, 0, 0);
    LPARAM v = 0;
    for (auto _ : state)
        step(desk.unwatched, v);
    benchmark::DoNotOptimize(v);
    UnhookWindowsHookEx(passOnHook);
}

template <class Step> void ThroughPassOn(benchmark::State& state, Step step, INT type) {
    ThroughHook(state, step, type, PassOn);
}

void BM_PassOnHookSameTaskSend(benchmark::State& state) {
    ThroughPassOn(state, Send, WH_CALLWNDPROC);
}
BENCHMARK(BM_PassOnHookSameTaskSend);

void BM_PassOnHookPostAndGet(benchmark::State& state) {
    ThroughPassOn(state, PostAndGet, WH_GETMESSAGE);
}
BENCHMARK(BM_PassOnHookPostAndGet);

// Reference, no target: one hook that answers at once, without CallNextHookEx. What is left over the
// bare traffic is the least any hook costs: the record built in far memory, the call and the copy back.
LRESULT CALLBACK AnswerAtOnce(INT, WPARAM, LPARAM) {
    return 0;
}

void BM_AnswerAtOnceHookSameTaskSend(benchmark::State& state) {
    ThroughHook(state, Send, WH_CALLWNDPROC, AnswerAtOnce);
}
BENCHMARK(BM_AnswerAtOnceHookSameTaskSend);

void BM_AnswerAtOnceHookPostAndGet(benchmark::State& state) {
    ThroughHook(state, PostAndGet, WH_GETMESSAGE, AnswerAtOnce);
}
BENCHMARK(BM_AnswerAtOnceHookPostAndGet);

} // namespace
