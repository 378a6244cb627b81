// HELLO: a main window whose client shows a centred greeting and the last thing the user did to it.
// TICKER (the other sample) talks to it with HM_TICK, so two tasks are always there to watch.
#include <windows.h>

#include "samples/hello/hello.h"

static HINSTANCE hInst;
static char lastAction[64] = "Click me or press a key";
static WORD ticks;

static void ShowAction(HWND hwnd, LPCSTR text) {
    lstrcpyn(lastAction, text, sizeof(lastAction));
    InvalidateRect(hwnd, NULL, TRUE);
}

LRESULT CALLBACK HelloWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[64];
    PAINTSTRUCT ps;
    RECT rc;

    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        SetBkMode(ps.hdc, TRANSPARENT);
        DrawText(ps.hdc, "Hello, Windows 3.1!", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        rc.top = (rc.top + rc.bottom) / 2 + 12;
        DrawText(ps.hdc, lastAction, -1, &rc, DT_CENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        wsprintf(text, "%s click at %d,%d", (LPSTR)(message == WM_LBUTTONDOWN ? "Left" : "Right"),
                 (INT)LOWORD(lParam), (INT)HIWORD(lParam));
        ShowAction(hwnd, text);
        return 0;

    case WM_CHAR:
        wsprintf(text, "Key '%c'", (char)wParam);
        ShowAction(hwnd, text);
        return 0;

    case HM_TICK: ticks++; return MAKELRESULT(ticks, 0);

    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    (void)lpCmdLine;
    hInst = hInstance;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = HelloWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = NULL;
        wc.lpszClassName = HELLO_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow(HELLO_CLASS, "Hello", WS_OVERLAPPEDWINDOW, 40, 40, 300, 180, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
