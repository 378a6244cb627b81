// TAPPROG: watches through TAPHOOK when told to and reports each captured message, as the spy's main
// window does: its handling of UM_CAPTURED also sends to its own log window. Its windows: the main
// window, a log child with a child of its own, a popup it owns and a popup it does not.
#include <windows.h>

#include "tap_events.h"
#include "taphook.h"

#define TAPPROG_CLASS "TapProgWindow"

HWND mainWindow;
HWND logWindow;
int capturedCount;
HHOOK ownHook;

// Runs in the task of whichever window is sent the probe: ends this instance while it runs.
LRESULT CALLBACK OwnHook(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp;

    if (code >= 0) {
        cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
        if (cwp.message == TP_PROBE && cwp.wParam == TP_QUIT_PROBE) SendMessage(mainWindow, TP_QUIT, 0, 0);
    }
    return CallNextHookEx(ownHook, code, wParam, lParam);
}

static void ReportCaptured(HWND hwnd, WPARAM kind, LPARAM lParam) {
    MSG msg;
    CWPSTRUCT cwp;

    capturedCount++;
    if (kind == 0) {
        msg = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
        taphook_test_captured(mainWindow, hwnd, kind, msg.hwnd, msg.message, msg.wParam);
    } else {
        cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
        taphook_test_captured(mainWindow, hwnd, kind, cwp.hwnd, cwp.message, cwp.wParam);
    }
    SendMessage(logWindow, TP_LOGLINE, 0, 0);
}

LRESULT CALLBACK TapProgWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case UM_CAPTURED: ReportCaptured(hwnd, wParam, lParam); return 0;
    case TP_INSTALL: return INSTALLHOOK(wParam, lParam ? LOWORD(lParam) : mainWindow);
    case TP_DEINSTALL: return DEINSTALLHOOK() + 1;
    case TP_WHO: return mainWindow;
    case TP_COUNT: return capturedCount;
    case TP_LOGLINE: return 0;
    case TP_HOOK:
        ownHook = SetWindowsHookEx(WH_CALLWNDPROC, OwnHook, GetWindowWord(hwnd, GWW_HINSTANCE), 0);
        return ownHook != 0;
    case TP_QUIT: PostQuitMessage(0); return 0;
    case WM_DESTROY:
        if (hwnd == mainWindow) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc = {};
    MSG msg;
    HWND leaf, owned, popup;

    (void)lpCmdLine;
    (void)nCmdShow;
    // A second instance uses the class of the first, as Windows 3.1 programs do.
    if (!hPrevInstance) {
        wc.lpfnWndProc = TapProgWndProc;
        wc.hInstance = hInstance;
        wc.lpszClassName = TAPPROG_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    mainWindow =
        CreateWindow(TAPPROG_CLASS, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 160, 0, 0, hInstance, 0L);
    logWindow = CreateWindow(TAPPROG_CLASS, "log", WS_CHILD, 0, 0, 100, 80, mainWindow, 0, hInstance, 0L);
    leaf = CreateWindow(TAPPROG_CLASS, "leaf", WS_CHILD, 0, 0, 50, 40, logWindow, 0, hInstance, 0L);
    owned = CreateWindow(TAPPROG_CLASS, "owned", WS_POPUP, 0, 0, 50, 40, mainWindow, 0, hInstance, 0L);
    popup = CreateWindow(TAPPROG_CLASS, "popup", WS_POPUP, 0, 0, 50, 40, 0, 0, hInstance, 0L);
    taphook_test_window("main", mainWindow);
    taphook_test_window("log", logWindow);
    taphook_test_window("leaf", leaf);
    taphook_test_window("owned", owned);
    taphook_test_window("popup", popup);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
