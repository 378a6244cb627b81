// TICKER: a small window that finds HELLO's window once a second and sends it HM_TICK, showing the
// answer. Its sends cross from one task to the other, which is what a spy likes to see.
#include <windows.h>

#include "samples/hello/hello.h"

#define TICK_TIMER 1

static WORD lastAnswer;

LRESULT CALLBACK TickerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[48];
    PAINTSTRUCT ps;
    RECT rc;
    HWND hello;

    switch (message) {
    case WM_CREATE: SetTimer(hwnd, TICK_TIMER, 1000, NULL); return 0;

    case WM_TIMER:
        hello = FindWindow(HELLO_CLASS, NULL);
        if (hello) {
            lastAnswer = LOWORD(SendMessage(hello, HM_TICK, 0, 0L));
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        wsprintf(text, "Hello has had %u ticks", lastAnswer);
        SetBkMode(ps.hdc, TRANSPARENT);
        DrawText(ps.hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, TICK_TIMER);
        PostQuitMessage(0);
        return 0;
    }
    (void)wParam;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    (void)lpCmdLine;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW; // the text is centred in the client area
        wc.lpfnWndProc = TickerWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
        wc.lpszMenuName = NULL;
        wc.lpszClassName = "TickerWindow";
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow("TickerWindow", "Ticker", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        360, 40, 240, 100, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
