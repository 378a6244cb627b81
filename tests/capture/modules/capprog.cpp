// CAPPROG: a program to be watched. Its main window takes orders; its child "target" is the window
// watched, which handles every message of the mix itself (DefWindowProc would act on keys and menus),
// so a burst costs nothing but the sends and what watching adds to them. It can also fault: in its own
// handling, in a hook, or by sending records whose pointers lead nowhere.
#include <windows.h>

#include "capture_orders.h"

#define CAPPROG_CLASS "CapProgWindow"
#define BAD_POINTER 0x7FF00010L // a selector no block has

HWND mainWindow;
HWND targetWindow;
HHOOK faultHook;

static void Fault(void) {
    WORD word = FarPtr<WORD>(static_cast<SEGPTR>(BAD_POINTER)).read();
    (void)word;
}

LRESULT CALLBACK FaultHook(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp;

    if (code >= 0) {
        cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
        if (cwp.message == CP_HOOKPROBE) Fault();
    }
    return CallNextHookEx(faultHook, code, wParam, lParam);
}

static BOOL InMix(UINT message) {
    int i;

    for (i = 0; i < CP_MIX_SIZE; i++)
        if (captureMix[i].message == message) return TRUE;
    return FALSE;
}

static void Burst(WORD count, WORD from) {
    WORD i;
    WORD at;

    for (i = 0; i < count; i++) {
        at = (WORD)((from + i) % CP_MIX_SIZE);
        SendMessage(targetWindow, captureMix[at].message, captureMix[at].wParam, captureMix[at].lParam);
    }
}

LRESULT CALLBACK CapProgWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == targetWindow) {
        if (message == CP_FAULT) Fault();
        if (InMix(message) || message >= WM_USER || lParam == BAD_POINTER) return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case CP_BURST: Burst(wParam, LOWORD(lParam)); return 0;
    case CP_TARGET: return targetWindow;
    case CP_HOOK:
        faultHook =
            SetWindowsHookEx(WH_CALLWNDPROC, FaultHook, GetWindowWord(hwnd, GWW_HINSTANCE), GetCurrentTask());
        return faultHook != 0;
    case CP_BADPOINTER:
        SendMessage(targetWindow, WM_SETTEXT, 0, BAD_POINTER);
        SendMessage(targetWindow, WM_WINDOWPOSCHANGED, 0, BAD_POINTER);
        SendMessage(targetWindow, WM_GETMINMAXINFO, 0, BAD_POINTER);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc = {};
    MSG msg;

    (void)lpCmdLine;
    if (!hPrevInstance) {
        wc.lpfnWndProc = CapProgWndProc;
        wc.hInstance = hInstance;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = CAPPROG_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    mainWindow =
        CreateWindow(CAPPROG_CLASS, "CapProg", WS_OVERLAPPEDWINDOW, 10, 300, 200, 120, 0, 0, hInstance, 0L);
    targetWindow = CreateWindow(CAPPROG_CLASS, "target", WS_CHILD | WS_VISIBLE, 0, 0, 100, 60, mainWindow,
                                (HMENU)1, hInstance, 0L);
    ShowWindow(mainWindow, nCmdShow);
    UpdateWindow(mainWindow);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
