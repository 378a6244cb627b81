// PRINTMAN: the Print Manager. Its window lists the print queue (document, pages, status) and reads it
// again whenever the spooler says with WM_SPOOLERSTATUS that a job came or went. Printer / Print Test
// Page prints one page through the printer named in WIN.INI, with an abort procedure that keeps the
// window answering while the page spools.
#include <windows.h>

#include "samples/printman/printman.h"

#define MAX_JOBS 16
#define LINE_HEIGHT 18
#define TIMER_ID 1
#define TIMER_MS 1000

static HINSTANCE hInst;
static PRINTJOB jobs[MAX_JOBS];
static int jobCount;    // jobs in the queue, as last read
static int noticesSeen; // WM_SPOOLERSTATUS messages had
static int jobsLeft;    // as the last of them said
static BOOL userAbort;
static char printerEntry[80];

// Reads the queue again and repaints when it changed.
static void ReadQueue(HWND hwnd) {
    PRINTJOB now[MAX_JOBS];
    int count = GetPrintJobs(now, MAX_JOBS);
    BOOL same;
    int i;

    if (count > MAX_JOBS) count = MAX_JOBS;
    same = count == jobCount;
    for (i = 0; same && i < count; i++)
        same = now[i].wJobId == jobs[i].wJobId && now[i].wPages == jobs[i].wPages &&
               now[i].wStatus == jobs[i].wStatus;
    if (same) return;
    for (i = 0; i < count; i++)
        jobs[i] = now[i];
    jobCount = count;
    InvalidateRect(hwnd, NULL, TRUE);
}

// Splits "device,driver,port" in place; FALSE when a part is missing.
static BOOL SplitEntry(char* entry, char** device, char** driver, char** port) {
    char* p = entry;
    *device = p;
    while (*p && *p != ',')
        p++;
    if (!*p) return FALSE;
    *p++ = '\0';
    *driver = p;
    while (*p && *p != ',')
        p++;
    if (!*p) return FALSE;
    *p++ = '\0';
    *port = p;
    return **device && **driver && **port;
}

BOOL CALLBACK PrintAbortProc(HDC hdc, INT error) {
    MSG msg;

    (void)hdc;
    (void)error;
    while (!userAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return !userAbort;
}

static void DrawTestPage(HDC hdc, LPCSTR device) {
    char text[80];
    int width = GetDeviceCaps(hdc, HORZRES);
    int height = GetDeviceCaps(hdc, VERTRES);
    int dpi = GetDeviceCaps(hdc, LOGPIXELSX);
    HBRUSH brush;
    HGDIOBJ old;

    // A frame half an inch inside the edge, a black title bar and the page's facts below it.
    Rectangle(hdc, dpi / 2, dpi / 2, width - dpi / 2, height - dpi / 2);
    brush = CreateSolidBrush(RGB(0, 0, 0));
    old = SelectObject(hdc, brush);
    Rectangle(hdc, dpi / 2, dpi / 2, width - dpi / 2, dpi);
    SelectObject(hdc, old);
    DeleteObject(brush);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, dpi, dpi + 20, "Print Manager Test Page", 23);
    wsprintf(text, "Printer: %s", device);
    TextOut(hdc, dpi, dpi + 60, text, lstrlen(text));
    wsprintf(text, "Page: %d x %d dots at %d dpi", width, height, dpi);
    TextOut(hdc, dpi, dpi + 100, text, lstrlen(text));
}

static void PrintTestPage(HWND hwnd) {
    char entry[80];
    char *device, *driver, *port;
    DOCINFO info;
    HGLOBAL block;
    LPFARSTR name;
    HDC hdc;
    BOOL printed = FALSE;

    lstrcpy(entry, printerEntry);
    if (!SplitEntry(entry, &device, &driver, &port)) return;
    hdc = CreateDC(driver, device, port, NULL);
    if (!hdc) {
        MessageBox(hwnd, "The printer cannot be opened.", "Print Manager", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 32);
    name = GlobalLock(block);
    lstrcpy(name, "Test Page");
    info.cbSize = sizeof info;
    info.lpszDocName = name.value();
    info.lpszOutput = 0;
    userAbort = FALSE;
    SetAbortProc(hdc, PrintAbortProc);
    if (StartDoc(hdc, &info) > 0) {
        if (StartPage(hdc) > 0) {
            DrawTestPage(hdc, device);
            if (EndPage(hdc) > 0 && EndDoc(hdc) > 0) printed = TRUE;
        }
        if (!printed) AbortDoc(hdc);
    }
    DeleteDC(hdc);
    GlobalUnlock(block);
    GlobalFree(block);
    if (!printed)
        MessageBox(hwnd, "The test page was not printed.", "Print Manager", MB_OK | MB_ICONEXCLAMATION);
}

static void PaintQueue(HWND hwnd, HDC hdc) {
    char text[96], entry[80];
    char *device, *driver, *port;
    RECT rc;
    int i, y;

    GetClientRect(hwnd, &rc);
    SetBkMode(hdc, TRANSPARENT);
    lstrcpy(entry, printerEntry);
    if (SplitEntry(entry, &device, &driver, &port))
        wsprintf(text, "%s on %s", (LPSTR)device, (LPSTR)port);
    else
        lstrcpy(text, "No printer is installed.");
    TextOut(hdc, 8, 4, text, lstrlen(text));
    if (jobCount == 0)
        lstrcpy(text, "No documents are waiting to print.");
    else
        wsprintf(text, "%d document(s) in the queue.", jobCount);
    TextOut(hdc, 8, 4 + LINE_HEIGHT, text, lstrlen(text));
    y = 8 + 2 * LINE_HEIGHT;
    MoveTo(hdc, 0, y - 2);
    LineTo(hdc, rc.right, y - 2);
    TextOut(hdc, 8, y, "Document", 8);
    TextOut(hdc, 220, y, "Pages", 5);
    TextOut(hdc, 280, y, "Status", 6);
    for (i = 0; i < jobCount; i++) {
        y += LINE_HEIGHT;
        TextOut(hdc, 8, y, jobs[i].szDocument, lstrlen(jobs[i].szDocument));
        wsprintf(text, "%d", jobs[i].wPages);
        TextOut(hdc, 220, y, text, lstrlen(text));
        TextOut(hdc, 280, y, "Spooling", 8);
    }
    wsprintf(text, "Spooler notices: %d, jobs left: %d", noticesSeen, jobsLeft);
    TextOut(hdc, 8, rc.bottom - LINE_HEIGHT - 2, text, lstrlen(text));
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Print Manager shows the documents waiting to be printed.", "About Print Manager",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK PrintManWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;

    switch (message) {
    case WM_CREATE:
        GetDefaultPrinterEntry(printerEntry, sizeof printerEntry);
        ReadQueue(hwnd);
        // The spooler tells of jobs, not of pages: the page counts are followed once a second.
        SetTimer(hwnd, TIMER_ID, TIMER_MS, NULL);
        return 0;

    case WM_TIMER:
        if (jobCount) ReadQueue(hwnd);
        return 0;

    case WM_WININICHANGE:
        // Another default printer may have been chosen.
        if (!lParam || lstrcmpi(FarPtr<const char>((SEGPTR)lParam), "windows") == 0) {
            GetDefaultPrinterEntry(printerEntry, sizeof printerEntry);
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_SPOOLERSTATUS:
        noticesSeen++;
        jobsLeft = LOWORD(lParam);
        ReadQueue(hwnd);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_TESTPAGE: PrintTestPage(hwnd); return 0;
        case IDM_REFRESH: ReadQueue(hwnd); return 0;
        case IDM_EXIT: DestroyWindow(hwnd); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        }
        break;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintQueue(hwnd, ps.hdc);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, TIMER_ID);
        userAbort = TRUE;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Brings up the first instance's window, or the dialog it has open, which has the keys while it is
// there.
static void BringUp(HWND open) {
    HWND popup = GetLastActivePopup(open);

    if (popup == open && IsIconic(open)) ShowWindow(open, SW_RESTORE);
    BringWindowToTop(popup);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd, open;
    MSG msg;

    (void)lpCmdLine;
    hInst = hInstance;
    // One Print Manager, since the spooler tells only the first window of its class: a second start
    // brings the first one up.
    if (hPrevInstance) {
        if ((open = FindWindow(PRINTMANAGER_CLASS, NULL)) != 0) BringUp(open);
        return 0;
    }
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PrintManWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "PrintManMenu";
    wc.lpszClassName = PRINTMANAGER_CLASS;
    if (!RegisterClass(&wc)) return 1;
    hwnd = CreateWindow(PRINTMANAGER_CLASS, "Print Manager", WS_OVERLAPPEDWINDOW, 60, 60, 380, 220, 0, 0,
                        hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
