// TASKMAN: the Task List. The system starts it on Ctrl+Esc, on the system menu's "Switch To..." and on
// a double click on the desktop. It lists the top-level windows a person can switch to; Switch To
// brings the chosen one up, End Task asks it to close, and Cascade, Tile and Arrange Icons lay the
// windows out over the screen. Each choice closes the list first, so that it is never laid out itself.
#include <windows.h>

#include "samples/taskman/taskman.h"

#define MAX_TASKS 64
#define TITLE_MAX 80

static HINSTANCE hInst;
static HWND tasks[MAX_TASKS]; // in the list's order, topmost first
static int taskCount;
static HWND chosen; // the window Switch To or End Task acts on

static const char listTitle[] = "Task List";
// The class of every dialog box, the list's among them.
#define DIALOG_CLASS "#32770"

// Windows a person would switch to: visible, unowned, with a title, and not the list itself.
static BOOL Listed(HWND hwnd, HWND self) {
    return hwnd != self && IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER) &&
           GetWindowTextLength(hwnd) > 0;
}

static void AddTask(HWND hDlg, HWND hwnd) {
    char title[TITLE_MAX];
    HGLOBAL block;
    LPFARSTR far;
    LRESULT at;

    GetWindowText(hwnd, title, sizeof title);
    block = GlobalAlloc(GMEM_MOVEABLE, lstrlen(title) + 1);
    far = GlobalLock(block);
    lstrcpy(far, title);
    at = SendDlgItemMessage(hDlg, IDC_TASKS, LB_ADDSTRING, 0, (LPARAM)far.value());
    GlobalUnlock(block);
    GlobalFree(block);
    if (at >= 0) tasks[taskCount++] = hwnd;
}

static void FillList(HWND hDlg) {
    HWND hwnd;

    taskCount = 0;
    for (hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd && taskCount < MAX_TASKS;
         hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        if (Listed(hwnd, hDlg)) AddTask(hDlg, hwnd);
    SendDlgItemMessage(hDlg, IDC_TASKS, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(hDlg, IDOK), taskCount > 0);
    EnableWindow(GetDlgItem(hDlg, IDC_ENDTASK), taskCount > 0);
}

static HWND Selected(HWND hDlg) {
    LRESULT i = SendDlgItemMessage(hDlg, IDC_TASKS, LB_GETCURSEL, 0, 0);
    return i >= 0 && i < taskCount ? tasks[i] : 0;
}

// The windows to lay out, topmost first: those the list shows that are not icons.
static int LayoutWindows(HWND* list) {
    HWND hwnd;
    int n = 0;

    for (hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd && n < MAX_TASKS;
         hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        if (Listed(hwnd, 0) && !IsIconic(hwnd)) list[n++] = hwnd;
    return n;
}

// The screen less a row for the icons at its bottom.
static void WorkArea(RECT* rc) {
    rc->left = 0;
    rc->top = 0;
    rc->right = GetSystemMetrics(SM_CXSCREEN);
    rc->bottom = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING);
}

static void Place(HWND hwnd, int x, int y, int cx, int cy) {
    RECT rc;

    if (IsZoomed(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    // A window that cannot be sized keeps its size and only moves.
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_THICKFRAME)) {
        GetWindowRect(hwnd, &rc);
        cx = rc.right - rc.left;
        cy = rc.bottom - rc.top;
    }
    SetWindowPos(hwnd, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each window a caption lower and further right than the one behind it, the topmost in front.
static void Cascade(void) {
    HWND list[MAX_TASKS];
    RECT area;
    int n = LayoutWindows(list), step, cx, cy, i;

    if (n == 0) return;
    WorkArea(&area);
    step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    cx = area.right - step * (n - 1);
    cy = area.bottom - step * (n - 1);
    if (cx < area.right * 2 / 3) cx = area.right * 2 / 3;
    if (cy < area.bottom * 2 / 3) cy = area.bottom * 2 / 3;
    for (i = 0; i < n; i++) {
        int k = (n - 1 - i) % 8;
        Place(list[i], k * step, k * step, cx, cy);
    }
}

// Side by side in columns, as many columns as the square root of the count asks for; the last
// columns take one window more where the count does not divide.
static void Tile(void) {
    HWND list[MAX_TASKS];
    RECT area;
    int n = LayoutWindows(list), columns = 1, column, i = 0;

    if (n == 0) return;
    WorkArea(&area);
    while (columns * columns < n)
        columns++;
    for (column = 0; column < columns; column++) {
        int rows = n / columns + (column >= columns - n % columns ? 1 : 0), row;
        int x = area.right * column / columns, cx = area.right * (column + 1) / columns - x;
        for (row = 0; row < rows && i < n; row++, i++) {
            int y = area.bottom * row / rows;
            Place(list[i], x, y, cx, area.bottom * (row + 1) / rows - y);
        }
    }
}

static void SwitchTo(HWND hwnd) {
    if (!IsWindow(hwnd)) return;
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    BringWindowToTop(hwnd);
    SetActiveWindow(hwnd);
}

BOOL CALLBACK TaskListDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT rc;

    switch (message) {
    case WM_INITDIALOG:
        GetWindowRect(hDlg, &rc);
        SetWindowPos(hDlg, 0, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        FillList(hDlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_TASKS:
            // A double click on a task switches to it.
            if (HIWORD(lParam) != LBN_DBLCLK) return FALSE;
            [[fallthrough]];
        case IDOK:
        case IDC_ENDTASK:
            chosen = Selected(hDlg);
            EndDialog(hDlg, chosen ? (int)wParam == IDC_ENDTASK ? IDC_ENDTASK : IDOK : IDCANCEL);
            return TRUE;
        case IDCANCEL:
        case IDC_CASCADE:
        case IDC_TILE:
        case IDC_ARRANGE: EndDialog(hDlg, (int)wParam); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
    HWND open;

    hInst = hInstance;
    // One list at a time: a second start brings the first one up.
    if (hPrevInstance && (open = FindWindow(DIALOG_CLASS, listTitle)) != 0) {
        BringWindowToTop(open);
        SetActiveWindow(open);
        return 0;
    }
    switch (DialogBox(hInstance, "TaskList", 0, TaskListDlgProc)) {
    case IDOK: SwitchTo(chosen); break;
    case IDC_ENDTASK:
        if (IsWindow(chosen)) PostMessage(chosen, WM_CLOSE, 0, 0);
        break;
    case IDC_CASCADE: Cascade(); break;
    case IDC_TILE: Tile(); break;
    case IDC_ARRANGE: ArrangeIconicWindows(GetDesktopWindow()); break;
    }
    return 0;
}
