// HELPCALL: a window that asks WinHelp for the file on its command line, one call per key, so that a
// test drives the help engine the way a program does.
#include <windows.h>

static char helpFile[128];
static HGLOBAL keyword;

static void Ask(HWND hwnd, char key) {
    FarPtr<char> word;
    switch (key) {
    case 'C': WinHelp(hwnd, helpFile, HELP_CONTENTS, 0); break;
    case 'X': WinHelp(hwnd, helpFile, HELP_CONTEXT, 99); break; // a context the file lacks
    case 'Z': WinHelp(0, helpFile, HELP_CONTEXT, 2); break;     // no owner, as F1 help asks
    case 'O': WinHelp(hwnd, helpFile, HELP_HELPONHELP, 0); break;
    case 'Q': WinHelp(hwnd, helpFile, HELP_QUIT, 0); break;
    case 'K':
    case 'P':
        word = GlobalLock(keyword);
        lstrcpy(word, key == 'K' ? "beta" : "gamma");
        WinHelp(hwnd, helpFile, HELP_KEY, word.value());
        GlobalUnlock(keyword);
        break;
    case 'W': // in a mouse mode, as a program is while its menu is open
        SetCapture(hwnd);
        WinHelp(hwnd, helpFile, HELP_CONTEXT, 2);
        break;
    case 'M': WinHelp(hwnd, "C:\\NOPE.HLP", HELP_CONTEXT, 1); break;
    case 'N': WinHelp(hwnd, "C:\\README.TXT", HELP_CONTEXT, 1); break;
    case 'B': WinHelp(hwnd, "C:\\BAD.HLP", HELP_CONTEXT, 1); break;
    default:
        if (key >= '1' && key <= '9') WinHelp(hwnd, helpFile, HELP_CONTEXT, (DWORD)(key - '0'));
        break;
    }
}

LRESULT CALLBACK HelpCallWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN: Ask(hwnd, (char)wParam); return 0;
    case WM_LBUTTONDOWN:
        // A click ends the mouse mode, wherever it is.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_DESTROY:
        WinHelp(hwnd, helpFile, HELP_QUIT, 0);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    lstrcpyn(helpFile, lpCmdLine, sizeof(helpFile));
    keyword = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 32);
    if (!hPrevInstance) {
        wc.style = 0;
        wc.lpfnWndProc = HelpCallWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = 0;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = NULL;
        wc.lpszClassName = "HelpCall";
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd =
        CreateWindow("HelpCall", "Help Caller", WS_OVERLAPPEDWINDOW, 0, 300, 160, 120, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    GlobalFree(keyword);
    return msg.wParam;
}
