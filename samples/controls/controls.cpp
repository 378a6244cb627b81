// CONTROLS: a main window with a menu bar (popups, a checked, a grayed and an inactive item, and the
// top-level command "About!"), keyboard accelerators for its commands, a message box, and a dialog
// that holds one of every control class, an owner-drawn list and an owner-drawn button among them.
#include <windows.h>

#include "samples/controls/controls.h"

static HINSTANCE hInst;
static HACCEL hAccel;
static char lastResult[128] = "Choose File, Dialog... or press Ctrl+D";
static char name[32] = "Ada";
static INT count = 3;
static INT size = IDC_MEDIUM;
static INT level = 4;

struct NamedColor {
    LPCSTR text;
    COLORREF color;
};
static const NamedColor colors[] = {
    {"Red", RGB(255, 0, 0)},      {"Green", RGB(0, 128, 0)},  {"Blue", RGB(0, 0, 255)},
    {"Yellow", RGB(255, 255, 0)}, {"Teal", RGB(0, 128, 128)}, {"Gray", RGB(128, 128, 128)},
};
static const LPCSTR fruits[] = {"Pear", "Apple", "Plum", "Cherry", "Banana", "Quince"};
static const LPCSTR shapes[] = {"Circle", "Square", "Triangle"};
static const LPCSTR cities[] = {"Oslo", "Lima", "Cairo", "Perth"};

// Sends a text to a control in lParam: texts in messages are far, so it goes in a global block for the
// length of the call (the control keeps its own copy).
static LRESULT SendText(HWND hDlg, INT id, UINT message, LPCSTR text) {
    LRESULT result;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlen(text) + 1);
    FarPtr<char> far = GlobalLock(block);
    lstrcpy(far, text);
    result = SendDlgItemMessage(hDlg, id, message, 0, (LPARAM)far.value());
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

static void ShowResult(HWND hwnd, LPCSTR text) {
    lstrcpyn(lastResult, text, sizeof(lastResult));
    InvalidateRect(hwnd, NULL, TRUE);
}

static void DrawSwatch(const DRAWITEMSTRUCT* dis, COLORREF color, LPCSTR text) {
    HBRUSH brush;
    RECT rc = dis->rcItem;
    BOOL selected = (dis->itemState & ODS_SELECTED) != 0;

    FillRect(dis->hDC, &rc, (HBRUSH)(selected ? COLOR_HIGHLIGHT + 1 : COLOR_WINDOW + 1));
    brush = CreateSolidBrush(color);
    SetRect(&rc, dis->rcItem.left + 2, dis->rcItem.top + 2, dis->rcItem.left + 18, dis->rcItem.bottom - 2);
    FillRect(dis->hDC, &rc, brush);
    DeleteObject(brush);
    SetBkMode(dis->hDC, TRANSPARENT);
    SetTextColor(dis->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    rc = dis->rcItem;
    rc.left += 22;
    DrawText(dis->hDC, text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (dis->itemState & ODS_FOCUS) {
        brush = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        FrameRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
    }
}

static void ShowLevel(HWND hDlg) {
    SetScrollPos(GetDlgItem(hDlg, IDC_LEVEL), SB_CTL, level, TRUE);
    SetDlgItemInt(hDlg, IDC_LEVELTEXT, level, FALSE);
}

BOOL CALLBACK AllControlsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    UINT i;
    BOOL translated;
    char text[128];

    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(hDlg, IDC_NAME, name);
        SetDlgItemInt(hDlg, IDC_COUNT, count, TRUE);
        CheckRadioButton(hDlg, IDC_SMALL, IDC_LARGE, size);
        CheckDlgButton(hDlg, IDC_BOLD, 1);
        for (i = 0; i < sizeof(colors) / sizeof(colors[0]); i++)
            SendText(hDlg, IDC_COLORS, LB_ADDSTRING, colors[i].text);
        SendDlgItemMessage(hDlg, IDC_COLORS, LB_SETCURSEL, 2, 0);
        for (i = 0; i < sizeof(fruits) / sizeof(fruits[0]); i++)
            SendText(hDlg, IDC_FRUITS, LB_ADDSTRING, fruits[i]);
        for (i = 0; i < sizeof(shapes) / sizeof(shapes[0]); i++)
            SendText(hDlg, IDC_SHAPES, CB_ADDSTRING, shapes[i]);
        SendDlgItemMessage(hDlg, IDC_SHAPES, CB_SETCURSEL, 0, 0);
        for (i = 0; i < sizeof(cities) / sizeof(cities[0]); i++)
            SendText(hDlg, IDC_CITIES, CB_ADDSTRING, cities[i]);
        SendDlgItemMessage(hDlg, IDC_CITIES, CB_SETCURSEL, 2, 0); // Oslo, once sorted
        SetScrollRange(GetDlgItem(hDlg, IDC_LEVEL), SB_CTL, 0, 10, FALSE);
        ShowLevel(hDlg);
        return TRUE;

    case WM_MEASUREITEM: {
        FarPtr<MEASUREITEMSTRUCT> mis((SEGPTR)lParam);
        MEASUREITEMSTRUCT m = mis.read();
        m.itemHeight = 16;
        mis.write(m);
        return TRUE;
    }

    case WM_DRAWITEM: {
        DRAWITEMSTRUCT dis = FarPtr<DRAWITEMSTRUCT>((SEGPTR)lParam).read();
        if (dis.CtlID == IDC_COLORS && dis.itemID < sizeof(colors) / sizeof(colors[0]))
            DrawSwatch(&dis, colors[dis.itemID].color, colors[dis.itemID].text);
        else if (dis.CtlID == IDC_SWATCH)
            DrawSwatch(&dis, colors[level % (sizeof(colors) / sizeof(colors[0]))].color, "Owner-drawn");
        return TRUE;
    }

    case WM_HSCROLL:
        switch (wParam) {
        case SB_LINELEFT: level = level > 0 ? level - 1 : 0; break;
        case SB_LINERIGHT: level = level < 10 ? level + 1 : 10; break;
        case SB_PAGELEFT: level = level > 3 ? level - 3 : 0; break;
        case SB_PAGERIGHT: level = level < 7 ? level + 3 : 10; break;
        case SB_THUMBPOSITION: level = (INT)LOWORD(lParam); break;
        default: return TRUE;
        }
        ShowLevel(hDlg);
        InvalidateRect(GetDlgItem(hDlg, IDC_SWATCH), NULL, TRUE);
        return TRUE;

    case WM_COMMAND:
        switch (wParam) {
        case IDC_ITALIC: CheckDlgButton(hDlg, IDC_ITALIC, !IsDlgButtonChecked(hDlg, IDC_ITALIC)); return TRUE;
        case IDOK:
            i = GetDlgItemInt(hDlg, IDC_COUNT, &translated, TRUE);
            if (!translated) {
                MessageBox(hDlg, "The count must be a number from -32768 to 32767.", "Every Control",
                           MB_OK | MB_ICONEXCLAMATION);
                SendMessage(hDlg, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(hDlg, IDC_COUNT), TRUE);
                return TRUE;
            }
            count = (INT)i;
            GetDlgItemText(hDlg, IDC_NAME, name, sizeof(name));
            for (size = IDC_SMALL; size < IDC_LARGE && !IsDlgButtonChecked(hDlg, size); size++)
                ;
            wsprintf(text, "%s, count %d, colour %d, level %d", (LPSTR)name, count,
                     (INT)SendDlgItemMessage(hDlg, IDC_COLORS, LB_GETCURSEL, 0, 0), level);
            lstrcpyn(lastResult, text, sizeof(lastResult));
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

static void ToggleChecked(HWND hwnd) {
    HMENU menu = GetMenu(hwnd);
    UINT state = GetMenuState(menu, IDM_CHECKED, MF_BYCOMMAND);
    CheckMenuItem(menu, IDM_CHECKED, MF_BYCOMMAND | ((state & MF_CHECKED) ? MF_UNCHECKED : MF_CHECKED));
}

LRESULT CALLBACK ControlsWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    RECT rc;
    DLGPROC proc;
    INT answer;

    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        SetBkMode(ps.hdc, TRANSPARENT);
        DrawText(ps.hdc, lastResult, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_DIALOG:
            proc = (DLGPROC)MakeProcInstance((FARPROC)AllControlsDlgProc, hInst);
            DialogBox(hInst, "AllControls", hwnd, proc);
            FreeProcInstance((FARPROC)proc);
            InvalidateRect(hwnd, NULL, TRUE);
            return 0;
        case IDM_MSGBOX:
            answer = MessageBox(hwnd, "Save the changes to the controls?", "Save Changes",
                                MB_YESNOCANCEL | MB_ICONQUESTION);
            ShowResult(hwnd, answer == IDYES  ? "Message box: Yes"
                             : answer == IDNO ? "Message box: No"
                                              : "Message box: Cancel");
            return 0;
        case IDM_CHECKED: ToggleChecked(hwnd); return 0;
        case IDM_ABOUT:
            MessageBox(hwnd, "CONTROLS shows every control class, menus and message boxes.", "About Controls",
                       MB_OK | MB_ICONINFORMATION);
            return 0;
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

    hInst = hInstance;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ControlsWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = "ControlsMenu";
        wc.lpszClassName = CONTROLS_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hAccel = LoadAccelerators(hInstance, "ControlsAccel");
    hwnd =
        CreateWindow(CONTROLS_CLASS, "Controls", WS_OVERLAPPEDWINDOW, 60, 60, 420, 200, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    // "/dialog" on the command line opens the dialog at once.
    if (lpCmdLine && lstrcmpi(lpCmdLine, "/dialog") == 0) PostMessage(hwnd, WM_COMMAND, IDM_DIALOG, 0);
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!TranslateAccelerator(hwnd, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return msg.wParam;
}
