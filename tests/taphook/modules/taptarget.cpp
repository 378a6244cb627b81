// TAPTARGET: a program to be watched. Its main window has 21 child windows, one more than TAPHOOK's
// table holds, and a second top-level window; any of its windows can also serve as a receiver.
#include <windows.h>

#include "tap_events.h"

#define TAPTARGET_CLASS "TapTargetWindow"
#define SLOTS 21

LRESULT CALLBACK TapTargetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp;
    MSG msg;

    switch (message) {
    case UM_CAPTURED:
        if (wParam == 0) {
            msg = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
            taphook_test_captured(0, hwnd, wParam, msg.hwnd, msg.message, msg.wParam);
        } else {
            cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
            taphook_test_captured(0, hwnd, wParam, cwp.hwnd, cwp.message, cwp.wParam);
        }
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc = {};
    MSG msg;
    HWND target;
    int i;

    (void)hPrevInstance;
    (void)lpCmdLine;
    (void)nCmdShow;
    wc.lpfnWndProc = TapTargetWndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = TAPTARGET_CLASS;
    RegisterClass(&wc);
    target =
        CreateWindow(TAPTARGET_CLASS, "target", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, hInstance, 0L);
    taphook_test_window("target", target);
    for (i = 0; i < SLOTS; i++)
        taphook_test_window("slot", CreateWindow(TAPTARGET_CLASS, "slot", WS_CHILD, i, 0, 10, 10, target,
                                                 (HMENU)(i + 1), hInstance, 0L));
    taphook_test_window("other",
                        CreateWindow(TAPTARGET_CLASS, "other", WS_POPUP, 0, 0, 50, 40, 0, 0, hInstance, 0L));
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
