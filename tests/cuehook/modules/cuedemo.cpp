// CUEDEMO: a program with a menu bar, child windows and a dialog that registers F1 help with CUEHOOK
// as its test asks, and counts the keys it retrieves. Its command line: the help file to register ("-"
// for none), then, optionally, a directory to change into once it is registered.
#include <windows.h>

#include "cuedemo.h"
#include "cuehook.h"

#define CUEDEMO_CLASS "CueDemoWindow"
#define PANEL_CLASS "CueDemoPanel"

static HINSTANCE hInst;
static HWND mainWindow;
static WORD helpFileResult = 0xFFFF;
static DWORD dialogContext;
static WORD keyDowns[256];
static WORD keyUps[256];

BOOL CALLBACK CueDialogProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: SETWINDOWHELP(hdlg, dialogContext); return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hdlg, wParam);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

LRESULT CALLBACK CueDemoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;

    switch (message) {
    case WM_CREATE:
        CreateWindow(PANEL_CLASS, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 120, hwnd,
                     (HMENU)IDC_PANEL, hInst, 0L);
        CreateWindow(PANEL_CLASS, "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 40, GetDlgItem(hwnd, IDC_PANEL),
                     (HMENU)IDC_INNER, hInst, 0L);
        return 0;
    case UM_WINDOWHELP: return SETWINDOWHELP(wParam, lParam);
    case UM_MOUSEHELP: return SETMOUSEHELP(wParam, lParam);
    case UM_MENUHELP: return SETMENUHELP(hwnd, wParam, lParam);
    case UM_DEFAULTHELP: return SETDEFAULTHELP(lParam);
    case UM_OPENDIALOG:
        dialogContext = lParam;
        DialogBox(hInst, "CueDemoDialog", hwnd, CueDialogProc);
        return 0;
    case UM_FOCUS: SetFocus(wParam); return 0;
    case UM_KEYSSEEN: return MAKELONG(keyDowns[wParam & 0xFF], keyUps[wParam & 0xFF]);
    case UM_PEEK: return PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD);
    case UM_HELPFILE: return helpFileResult;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The next blank-separated word of the command line into word; the rest of the line.
static LPSTR NextWord(LPSTR lpCmdLine, char* word, int size) {
    int n = 0;

    while (*lpCmdLine == ' ')
        ++lpCmdLine;
    while (*lpCmdLine && *lpCmdLine != ' ' && n < size - 1)
        word[n++] = *lpCmdLine++;
    word[n] = '\0';
    return lpCmdLine;
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    MSG msg;
    char helpFile[128];
    char directory[128];

    hInst = hInstance;
    lpCmdLine = NextWord(lpCmdLine, helpFile, sizeof helpFile);
    NextWord(lpCmdLine, directory, sizeof directory);
    if (lstrcmp(helpFile, "-") != 0) helpFileResult = SETHELPFILE(helpFile);
    if (directory[0]) win16::SetCurrentDirectory(directory);

    // A second instance uses the classes of the first.
    if (!hPrevInstance) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = CueDemoWndProc;
        wc.hInstance = hInstance;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = "CueDemoMenu";
        wc.lpszClassName = CUEDEMO_CLASS;
        if (!RegisterClass(&wc)) return 1;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszMenuName = NULL;
        wc.lpszClassName = PANEL_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }

    mainWindow =
        CreateWindow(CUEDEMO_CLASS, "Cue Demo", WS_OVERLAPPEDWINDOW, 20, 20, 400, 300, 0, 0, hInstance, 0L);
    if (!mainWindow) return 1;
    ShowWindow(mainWindow, nCmdShow);
    UpdateWindow(mainWindow);
    while (GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) keyDowns[msg.wParam & 0xFF]++;
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) keyUps[msg.wParam & 0xFF]++;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
