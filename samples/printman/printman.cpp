// PRINTMAN: the Print Manager. Its list shows the printer and, below it, the print queue (document,
// pages, status); it is read again whenever the spooler says with WM_SPOOLERSTATUS that a job came or
// went. Pause and Resume (buttons, or the Printer menu) stop and restart the printer: a paused printer
// holds the pages it is given. Delete takes the selected document out of the queue once the user says
// so. Printer / Print Test Page prints one page through the printer named in WIN.INI, with an abort
// procedure that keeps the window answering while the page spools.
#include <windows.h>

#include "samples/printman/printman.h"

#define MAX_JOBS 16
#define LINE_HEIGHT 18
#define TIMER_ID 1
#define TIMER_MS 1000
#define BUTTON_WIDTH 64
#define BUTTON_HEIGHT 24
#define TOOLBAR_HEIGHT 36

static HINSTANCE hInst;
static HWND hwndQueue;
static PRINTJOB jobs[MAX_JOBS];
static int jobCount;    // jobs in the queue, as last read
static int noticesSeen; // WM_SPOOLERSTATUS messages had
static int jobsLeft;    // as the last of them said
static BOOL userAbort;
static char printerEntry[80];

static const struct {
    int id;
    LPCSTR text;
} buttons[] = {
    {IDM_PAUSE, "Pause"},
    {IDM_RESUME, "Resume"},
    {IDM_DELETE, "Delete"},
};

static LRESULT SendFarText(HWND hwnd, UINT message, WPARAM wParam, LPCSTR text) {
    LRESULT result;
    HGLOBAL block;
    FarPtr<char> far;

    block = GlobalAlloc(GMEM_MOVEABLE, lstrlen(text) + 1);
    if (!block) return 0;
    far = GlobalLock(block);
    lstrcpy(far, text);
    result = SendMessage(hwnd, message, wParam, (LPARAM)far.value());
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

// The job on the selected line, or 0 for the printer's line.
static WORD SelectedJob(void) {
    int line = (int)SendMessage(hwndQueue, LB_GETCURSEL, 0, 0L);
    return line >= 1 && line <= jobCount ? jobs[line - 1].wJobId : 0;
}

// Each command is offered only where it applies, in the menu as on its button.
static void UpdateCommands(HWND hwnd) {
    HMENU hMenu = GetMenu(hwnd);
    BOOL paused = IsPrintQueuePaused();
    BOOL offered[3];
    int i;

    offered[0] = !paused;
    offered[1] = paused;
    offered[2] = SelectedJob() != 0;
    for (i = 0; i < 3; i++) {
        EnableWindow(GetDlgItem(hwnd, buttons[i].id), offered[i]);
        EnableMenuItem(hMenu, buttons[i].id, MF_BYCOMMAND | (offered[i] ? MF_ENABLED : MF_GRAYED));
    }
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

// The printer's line, then a line for each job; the selection goes to the selected job's line, or to
// the printer's when that job went.
static void FillQueue(HWND hwnd, WORD selected) {
    char text[96], entry[80];
    char *device, *driver, *port;
    BOOL paused = IsPrintQueuePaused();
    int i, line = 0;

    SendMessage(hwndQueue, WM_SETREDRAW, FALSE, 0L);
    SendMessage(hwndQueue, LB_RESETCONTENT, 0, 0L);
    lstrcpy(entry, printerEntry);
    if (SplitEntry(entry, &device, &driver, &port))
        wsprintf(text, "%s on %s [%s]", (LPSTR)device, (LPSTR)port,
                 (LPSTR)(paused     ? "Paused"
                         : jobCount ? "Printing"
                                    : "Idle"));
    else
        lstrcpy(text, "No printer is installed.");
    SendFarText(hwndQueue, LB_ADDSTRING, 0, text);
    for (i = 0; i < jobCount; i++) {
        wsprintf(text, "    %d  %s  (%d page%s)  %s", jobs[i].wJobId, (LPSTR)jobs[i].szDocument,
                 jobs[i].wPages, (LPSTR)(jobs[i].wPages == 1 ? "" : "s"),
                 (LPSTR)(jobs[i].wStatus == JOB_PAUSED ? "Paused" : "Spooling"));
        SendFarText(hwndQueue, LB_ADDSTRING, 0, text);
        if (jobs[i].wJobId == selected) line = i + 1;
    }
    SendMessage(hwndQueue, LB_SETCURSEL, line, 0L);
    SendMessage(hwndQueue, WM_SETREDRAW, TRUE, 0L);
    InvalidateRect(hwndQueue, NULL, TRUE);
    UpdateCommands(hwnd);
    InvalidateRect(hwnd, NULL, TRUE);
}

// Reads the queue again and shows it when it changed, or always when asked to (the printer's own line
// changed).
static void ReadQueue(HWND hwnd, BOOL always) {
    PRINTJOB now[MAX_JOBS];
    int count = GetPrintJobs(now, MAX_JOBS);
    WORD selected = SelectedJob();
    BOOL same;
    int i;

    if (count > MAX_JOBS) count = MAX_JOBS;
    same = !always && count == jobCount;
    for (i = 0; same && i < count; i++)
        same = now[i].wJobId == jobs[i].wJobId && now[i].wPages == jobs[i].wPages &&
               now[i].wStatus == jobs[i].wStatus;
    if (same) return;
    for (i = 0; i < count; i++)
        jobs[i] = now[i];
    jobCount = count;
    FillQueue(hwnd, selected);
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

// Above the list, the state of things; below it, what the spooler has told.
static void PaintStatus(HWND hwnd, HDC hdc) {
    char text[96];
    RECT rc;

    GetClientRect(hwnd, &rc);
    SetBkMode(hdc, TRANSPARENT);
    if (!printerEntry[0])
        lstrcpy(text, "No printer is installed.");
    else if (IsPrintQueuePaused())
        lstrcpy(text, "The printer is paused.");
    else if (jobCount == 0)
        lstrcpy(text, "No documents are waiting to print.");
    else
        wsprintf(text, "%d document(s) in the queue.", jobCount);
    TextOut(hdc, 8 + 3 * (BUTTON_WIDTH + 8), 10, text, lstrlen(text));
    wsprintf(text, "Spooler notices: %d, jobs left: %d", noticesSeen, jobsLeft);
    TextOut(hdc, 8, rc.bottom - LINE_HEIGHT - 2, text, lstrlen(text));
}

// Deletes the selected document once the user says so.
static void DeleteSelected(HWND hwnd) {
    char text[96];
    WORD job = SelectedJob();
    int i;

    if (!job) return;
    for (i = 0; i < jobCount && jobs[i].wJobId != job; i++)
        ;
    wsprintf(text, "Delete the document \"%s\" from the print queue?", (LPSTR)jobs[i].szDocument);
    if (MessageBox(hwnd, text, "Print Manager", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    DeletePrintJob(job);
    ReadQueue(hwnd, FALSE);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Print Manager shows the documents waiting to be printed.", "About Print Manager",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK PrintManWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    int i;

    switch (message) {
    case WM_CREATE:
        for (i = 0; i < 3; i++)
            CreateWindow("button", buttons[i].text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                         8 + i * (BUTTON_WIDTH + 8), 6, BUTTON_WIDTH, BUTTON_HEIGHT, hwnd,
                         (HMENU)buttons[i].id, hInst, 0L);
        hwndQueue = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                                 0, TOOLBAR_HEIGHT, 0, 0, hwnd, (HMENU)IDC_QUEUE, hInst, 0L);
        GetDefaultPrinterEntry(printerEntry, sizeof printerEntry);
        ReadQueue(hwnd, TRUE);
        // The spooler tells of jobs, not of pages: the page counts are followed once a second.
        SetTimer(hwnd, TIMER_ID, TIMER_MS, NULL);
        return 0;

    case WM_TIMER:
        if (jobCount) ReadQueue(hwnd, FALSE);
        return 0;

    case WM_WININICHANGE:
        // Another default printer may have been chosen.
        if (!lParam || lstrcmpi(FarPtr<const char>((SEGPTR)lParam), "windows") == 0) {
            GetDefaultPrinterEntry(printerEntry, sizeof printerEntry);
            ReadQueue(hwnd, TRUE);
        }
        return 0;

    case WM_SIZE:
        MoveWindow(hwndQueue, 0, TOOLBAR_HEIGHT, LOWORD(lParam),
                   HIWORD(lParam) - TOOLBAR_HEIGHT - LINE_HEIGHT - 4, TRUE);
        return 0;

    case WM_SETFOCUS: SetFocus(hwndQueue); return 0;

    case WM_SPOOLERSTATUS:
        noticesSeen++;
        jobsLeft = LOWORD(lParam);
        ReadQueue(hwnd, FALSE);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDC_QUEUE:
            if (HIWORD(lParam) == LBN_SELCHANGE) UpdateCommands(hwnd);
            return 0;
        case IDM_PAUSE:
            PausePrintQueue();
            ReadQueue(hwnd, TRUE);
            SetFocus(hwndQueue);
            return 0;
        case IDM_RESUME:
            // Jobs that were held to their end leave the queue now, each with its notice.
            ResumePrintQueue();
            ReadQueue(hwnd, TRUE);
            SetFocus(hwndQueue);
            return 0;
        case IDM_DELETE:
            DeleteSelected(hwnd);
            SetFocus(hwndQueue);
            return 0;
        case IDM_TESTPAGE: PrintTestPage(hwnd); return 0;
        case IDM_REFRESH: ReadQueue(hwnd, FALSE); return 0;
        case IDM_EXIT: DestroyWindow(hwnd); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        }
        break;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintStatus(hwnd, ps.hdc);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, TIMER_ID);
        userAbort = TRUE;
        // Nobody would be left to resume the printer, so its held pages go on to print.
        if (IsPrintQueuePaused()) ResumePrintQueue();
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
    hwnd = CreateWindow(PRINTMANAGER_CLASS, "Print Manager", WS_OVERLAPPEDWINDOW, 60, 60, 420, 240, 0, 0,
                        hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
