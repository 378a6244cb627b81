// MSGSCOPE's entry point: the classes, the help file, the main window, then the message loop.
#include <windows.h>

#include "cuehook/cuehook.h"
#include "describe/spy_state.h"
#include "inspect/inspect.h"
#include "main_window.h"
#include "message_log.h"
#include "resource.h"

#define HELP_FILE ".\\HELP\\mx.HLP"

static void RegisterClasses(HINSTANCE hInstance) {
    WNDCLASS wc;

    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = MainWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "icon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "windowsInfo";
    wc.lpszClassName = MAIN_CLASS;
    RegisterClass(&wc);

    wc.lpfnWndProc = PickerWndProc;
    wc.cbWndExtra = 12;
    wc.hIcon = 0;
    wc.lpszMenuName = NULL;
    wc.lpszClassName = PICKER_CLASS;
    RegisterClass(&wc);

    wc.lpfnWndProc = DetailPopupWndProc;
    wc.cbWndExtra = 4;
    wc.lpszClassName = POPUP_CLASS;
    RegisterClass(&wc);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    HWND hwnd;
    MSG msg;

    (void)hPrevInstance;
    (void)lpCmdLine;
    hInst = hInstance;
    RegisterClasses(hInstance);
    // Before the main window: its WM_CREATE registers menu help, which needs the help file registered.
    if (SETHELPFILE(HELP_FILE) == 1) MessageBox(0, "Not existing Help File", "Error", MB_ICONSTOP);
    hwnd = CreateWindow(MAIN_CLASS, "Msgscope", WS_OVERLAPPEDWINDOW, 200, 80, 260, 260, 0, 0, hInstance, 0L);
    SETDEFAULTHELP(HELP_DEFAULT);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    lineLimit = 400;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
