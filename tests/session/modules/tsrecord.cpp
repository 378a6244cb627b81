// Records, through a system-wide WH_CALLWNDPROC hook, the system-wide notices sent to its own window,
// with their parameters as the sender passed them, one line each in C:\RECORD.TXT. What a notice is
// about is written beside it: the section or device name lParam points to, the new background colour,
// the session's new date and time. WM_POWER is written for every window that hears it, with its title,
// since the broadcast has to reach each top-level window of each task.
#include <windows.h>
#include <dos.h>

namespace {

HWND self = 0;
HHOOK hook = 0;
HFILE out = HFILE_ERROR;

void Write(const char* line) {
    if (out != HFILE_ERROR) _lwrite(out, line, static_cast<UINT>(lstrlen(line)));
}

// The text lParam points to, or "null".
void FarText(LPARAM lParam, char* text, int size) {
    if (lParam == 0) {
        lstrcpy(text, "null");
        return;
    }
    if (win16::FarReadText(static_cast<SEGPTR>(lParam), text, size - 1) < 0) lstrcpy(text, "bad pointer");
}

void Record(const CWPSTRUCT& cwp) {
    char line[256];
    char text[96];
    switch (cwp.message) {
    case WM_SYSCOLORCHANGE: {
        const DWORD c = GetSysColor(COLOR_BACKGROUND);
        wsprintf(line, "WM_SYSCOLORCHANGE w=%u l=%ld background=%d %d %d\r\n", cwp.wParam, cwp.lParam,
                 GetRValue(c), GetGValue(c), GetBValue(c));
        break;
    }
    case WM_WININICHANGE:
        FarText(cwp.lParam, text, sizeof text);
        wsprintf(line, "WM_WININICHANGE w=%u section=%s\r\n", cwp.wParam, static_cast<LPCSTR>(text));
        break;
    case WM_DEVMODECHANGE:
        FarText(cwp.lParam, text, sizeof text);
        wsprintf(line, "WM_DEVMODECHANGE w=%u device=%s\r\n", cwp.wParam, static_cast<LPCSTR>(text));
        break;
    case WM_FONTCHANGE: wsprintf(line, "WM_FONTCHANGE w=%u l=%ld\r\n", cwp.wParam, cwp.lParam); break;
    case WM_TIMECHANGE: {
        _dosdate_t d;
        _dostime_t t;
        _dos_getdate(&d);
        _dos_gettime(&t);
        wsprintf(line, "WM_TIMECHANGE w=%u l=%ld now=%d-%02d-%02d %02d:%02d\r\n", cwp.wParam, cwp.lParam,
                 d.year, d.month, d.day, t.hour, t.minute);
        break;
    }
    case WM_COMPACTING: wsprintf(line, "WM_COMPACTING w=0x%04X l=%ld\r\n", cwp.wParam, cwp.lParam); break;
    case WM_QUERYENDSESSION:
        wsprintf(line, "WM_QUERYENDSESSION w=%u l=%ld\r\n", cwp.wParam, cwp.lParam);
        break;
    case WM_ENDSESSION: wsprintf(line, "WM_ENDSESSION w=%u l=%ld\r\n", cwp.wParam, cwp.lParam); break;
    case WM_SYSTEMERROR: wsprintf(line, "WM_SYSTEMERROR w=%u l=%ld\r\n", cwp.wParam, cwp.lParam); break;
    default: return;
    }
    Write(line);
}

void RecordPower(const CWPSTRUCT& cwp) {
    char title[64];
    char line[128];
    GetWindowText(cwp.hwnd, title, sizeof title);
    wsprintf(line, "WM_POWER w=%u to=%s\r\n", cwp.wParam, static_cast<LPCSTR>(title));
    Write(line);
}

LRESULT CALLBACK RecordHook(INT code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && !IsBadReadPtr(static_cast<SEGPTR>(lParam), sizeof(CWPSTRUCT))) {
        CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
        if (cwp.message == WM_POWER)
            RecordPower(cwp);
        else if (cwp.hwnd == self)
            Record(cwp);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK RecordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "TsRecord";
    RegisterClass(&wc);
    // Out of the way, below everything the tests look at.
    self = CreateWindow("TsRecord", "Recorder", WS_POPUP | WS_VISIBLE, 0, 470, 10, 10, 0, 0, hInstance, 0);
    out = _lcreat("C:\\RECORD.TXT", 0);
    hook = SetWindowsHookEx(WH_CALLWNDPROC, RecordHook, hInstance, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnhookWindowsHookEx(hook);
    _lclose(out);
    return static_cast<int>(msg.wParam);
}
