// A program that misbehaves as its command line says, for the sessions that must outlive it:
// "pointer" takes WM_GETMINMAXINFO's far pointer for a host pointer; once its window is up, "far" reads
// through a far pointer no segment backs, "stack" recurses without end, "hang" never yields again,
// "divide" divides by zero and "invalid" runs an instruction the processor refuses. "wep" loads TSWEP,
// whose WEP faults, and frees it as its window goes.
#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

bool usePointer = false;
HINSTANCE faultingLibrary = 0;

// The processor's own divide error: the sanitizer build checks a division by zero in C++ before the
// processor sees it.
int DivideByZero() {
#if defined(__x86_64__)
    int quotient = 1, remainder = 0;
    const int divisor = 0;
    asm volatile("idivl %2" : "+a"(quotient), "+d"(remainder) : "r"(divisor));
    return quotient;
#else
    volatile int divisor = 0;
    return 1 / divisor;
#endif
}

volatile int recursionLimit = 1 << 30;

int Recurse(int depth) {
    if (depth > recursionLimit) return 0;
    volatile char pad[4096];
    pad[0] = static_cast<char>(depth);
    return Recurse(depth + 1) + pad[0];
}

LRESULT CALLBACK BadProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO && usePointer) {
        // The classic mistake: a SEGPTR is no address of this machine.
        reinterpret_cast<LPPOINT>(static_cast<std::uintptr_t>(lParam))[3].x = 200;
        return 0;
    }
    if (message == WM_DESTROY) {
        if (faultingLibrary >= 32) FreeLibrary(faultingLibrary);
        PostQuitMessage(0);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    usePointer = std::strcmp(lpCmdLine, "pointer") == 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = BadProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TsBad";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("TsBad", "Bad", WS_OVERLAPPEDWINDOW, 300, 200, 200, 120, 0, 0, hInstance, 0);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    if (std::strcmp(lpCmdLine, "wep") == 0) faultingLibrary = LoadLibrary("TSWEP");
    if (std::strcmp(lpCmdLine, "far") == 0) return *FarPtr<WORD>(MAKELP(0xFFF7, 0));
    if (std::strcmp(lpCmdLine, "stack") == 0) return Recurse(0);
    if (std::strcmp(lpCmdLine, "divide") == 0) DivideByZero();
#if defined(__x86_64__)
    if (std::strcmp(lpCmdLine, "invalid") == 0) asm volatile("ud2");
#endif
    if (std::strcmp(lpCmdLine, "hang") == 0) {
        volatile unsigned spins = 0;
        for (;;)
            spins = spins + 1;
    }
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
