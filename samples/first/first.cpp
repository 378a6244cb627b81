// FIRST: a main window with a menu bar that shows a text from its resources.
#include <windows.h>

#include "first.h"

static HINSTANCE hInst;

LRESULT CALLBACK FirstWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[80];
    PAINTSTRUCT ps;
    RECT rc;

    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        LoadString(hInst, IDS_GREETING, text, sizeof(text));
        DrawText(ps.hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_ABOUT: MessageBox(hwnd, "FIRST, a program of my own.", "About First", MB_OK); return 0;
        case IDM_EXIT: DestroyWindow(hwnd); return 0;
        }
        break;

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
        wc.lpfnWndProc = FirstWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = "FirstMenu";
        wc.lpszClassName = "FirstWindow";
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow("FirstWindow", "My First Program", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        360, 200, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
