// A window titled after its command line ("TsSess A") that writes down, one line each in C:\<NAME>.TXT,
// the keys and characters it gets and the session messages with their answers. F2 calls ExitWindows
// and writes what it answered; "/refuse" on the command line refuses WM_QUERYENDSESSION, "/nosuspend"
// refuses a suspend (PWR_FAIL to WM_POWER's PWR_SUSPENDREQUEST).
#include <windows.h>

namespace {

HFILE out = HFILE_ERROR;
BOOL refuse = FALSE;
BOOL noSuspend = FALSE;

void Write(const char* line) {
    if (out != HFILE_ERROR) _lwrite(out, line, static_cast<UINT>(lstrlen(line)));
}

LRESULT CALLBACK SessProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    char line[64];
    switch (message) {
    case WM_KEYDOWN:
        wsprintf(line, "WM_KEYDOWN %u\r\n", wParam);
        Write(line);
        if (wParam == VK_F2) {
            // Only a refusal comes back: an accepted end never returns here.
            BOOL ended = ExitWindows(0, 0);
            wsprintf(line, "ExitWindows %d\r\n", ended);
            Write(line);
        }
        return 0;
    case WM_CHAR:
        wsprintf(line, "WM_CHAR %u\r\n", wParam);
        Write(line);
        return 0;
    case WM_QUERYENDSESSION:
        wsprintf(line, "WM_QUERYENDSESSION -> %d\r\n", !refuse);
        Write(line);
        return !refuse;
    case WM_ENDSESSION:
        wsprintf(line, "WM_ENDSESSION %u\r\n", wParam);
        Write(line);
        return 0;
    case WM_POWER: {
        const LRESULT answer = wParam == PWR_SUSPENDREQUEST ? (noSuspend ? PWR_FAIL : PWR_OK) : 0;
        wsprintf(line, "WM_POWER %u -> %ld\r\n", wParam, answer);
        Write(line);
        return answer;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    char name[16] = "A";
    char title[32], file[32];
    LPSTR p = lpCmdLine;
    if (*p && *p != '/') {
        int n = 0;
        while (*p && *p != ' ' && n < 8)
            name[n++] = *p++;
        name[n] = '\0';
        while (*p == ' ')
            p++;
    }
    refuse = lstrcmp(p, "/refuse") == 0;
    noSuspend = lstrcmp(p, "/nosuspend") == 0;
    if (!hPrevInstance) {
        WNDCLASS wc{};
        wc.lpfnWndProc = SessProc;
        wc.hInstance = hInstance;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "TsSess";
        RegisterClass(&wc);
    }
    wsprintf(title, "TsSess %s", static_cast<LPCSTR>(name));
    wsprintf(file, "C:\\%s.TXT", static_cast<LPCSTR>(name));
    out = _lcreat(file, 0);
    HWND hwnd = CreateWindow("TsSess", title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 240, 120, 0,
                             0, hInstance, 0);
    ShowWindow(hwnd, nCmdShow);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    _lclose(out);
    return static_cast<int>(msg.wParam);
}
