// PROGMAN: the Program Manager, the session's shell. Its MDI client holds a window for each group of
// program items, which can be minimized to icons inside it, maximized, arranged and chosen from the
// Window menu: a "Main" group of Msgscope and the tools, and one of the sample programs, each item
// started by a double click or Enter. File New, Properties and Delete edit the items; File Run...
// starts any command line, with the programs on the module path to choose from; File Exit Windows...
// ends the session, as closing the window does.
//
// The groups are kept in group files of its own in the Windows directory, named in PROGMAN.INI's
// [Groups] section as Windows 3.1 names its .GRP files; the first start writes the standard groups.
#include "samples/progman/progman.h"

#define PROGMAN_CLASS "Progman"
#define PATH_MAX_TEXT 80
#define MODULE_NAMES 4096

GROUP groups[MAX_GROUPS];
int groupCount;

static HINSTANCE hInst;
static HWND hwndMain;
static char groupFiles[MAX_GROUPS][PATH_MAX_TEXT];
static char fileText[GROUP_FILE_MAX + 2];
static PROGITEM editing; // the item the properties dialog shows and fills

static const char appTitle[] = "Program Manager";
static const char iniFile[] = "PROGMAN.INI";

// The standard groups: the first start writes those of their programs that are on the module path.
typedef struct tagSTANDARDITEM {
    LPCSTR title;
    LPCSTR command;
} STANDARDITEM;

static const STANDARDITEM mainItems[] = {
    {"Msgscope", "MSGSCOPE"},
    {"Control Panel", "CONTROL"},
    {"Print Manager", "PRINTMAN"},
};
static const STANDARDITEM sampleItems[] = {
    {"Hello", "HELLO"},       {"Ticker", "TICKER"},
    {"Controls", "CONTROLS"}, {"My First Program", "FIRST"},
    {"Terminal", "TERMINAL"}, {"Palette", "PALETTE"},
    {"Bad App", "BADAPP"},    {"Spy Log", "SPYLOG C:\\SPYLOG.TXT"},
};

static void Box(HWND hwnd, LPCSTR text, UINT style) {
    MessageBox(hwnd, text, appTitle, style);
}

// ---- group files

static BOOL SaveGroup(int group) {
    UINT length = WriteGroupText(&groups[group], fileText, sizeof fileText);
    HFILE file;
    BOOL saved;

    if (length == 0) return FALSE;
    file = _lcreat(groupFiles[group], 0);
    if (file == HFILE_ERROR) return FALSE;
    saved = _lwrite(file, fileText, length) == length;
    _lclose(file);
    return saved;
}

// NULL when the group was read, else what is wrong with its file.
static LPCSTR LoadGroup(int group) {
    HFILE file = _lopen(groupFiles[group], OF_READ);
    UINT length;

    if (file == HFILE_ERROR) return "cannot be opened";
    // One byte more than a group file may have tells a file that is too long.
    length = _lread(file, fileText, GROUP_FILE_MAX + 1);
    _lclose(file);
    if (length == (UINT)HFILE_ERROR) return "cannot be read";
    return ReadGroupText(fileText, length, &groups[group]) ? NULL : "is damaged or too long";
}

static BOOL OnModulePath(LPCSTR names, LPCSTR command) {
    char module[16];
    int n = 0;
    LPCSTR p;

    while (command[n] && command[n] != ' ' && n < 15) {
        module[n] = command[n];
        n++;
    }
    module[n] = '\0';
    for (p = names; *p; p += lstrlen(p) + 1)
        if (lstrcmpi(p, module) == 0) return TRUE;
    return FALSE;
}

static void StandardGroup(LPCSTR name, LPCSTR file, const STANDARDITEM* items, int count, LPCSTR names) {
    GROUP* g = &groups[groupCount];
    char key[16];
    int i;

    lstrcpyn(g->name, name, GROUP_NAME_MAX);
    g->count = 0;
    for (i = 0; i < count; i++) {
        if (!OnModulePath(names, items[i].command)) continue;
        lstrcpyn(g->items[g->count].title, items[i].title, ITEM_TITLE_MAX);
        lstrcpyn(g->items[g->count].command, items[i].command, ITEM_COMMAND_MAX);
        g->count++;
    }
    GetWindowsDirectory(groupFiles[groupCount], PATH_MAX_TEXT - 16);
    lstrcat(groupFiles[groupCount], "\\");
    lstrcat(groupFiles[groupCount], file);
    wsprintf(key, "Group%d", groupCount + 1);
    WritePrivateProfileString("Groups", key, groupFiles[groupCount], iniFile);
    SaveGroup(groupCount);
    groupCount++;
}

static void LoadGroups(void) {
    static char names[MODULE_NAMES];
    char key[16], text[160];
    LPCSTR why;
    int i;

    groupCount = 0;
    for (i = 1; i <= MAX_GROUPS; i++) {
        wsprintf(key, "Group%d", i);
        if (!GetPrivateProfileString("Groups", key, "", groupFiles[groupCount], PATH_MAX_TEXT, iniFile))
            continue;
        if ((why = LoadGroup(groupCount)) == NULL) {
            groupCount++;
        } else {
            wsprintf(text, "The group file %s %s; the group is left out.", (LPSTR)groupFiles[groupCount],
                     why);
            Box(0, text, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    if (groupCount > 0 || GetPrivateProfileString("Groups", NULL, "", text, sizeof text, iniFile) > 0) return;
    GetModulePathNames(names, sizeof names);
    StandardGroup("Main", "MAIN.GRP", mainItems, sizeof mainItems / sizeof mainItems[0], names);
    StandardGroup("Samples", "SAMPLES.GRP", sampleItems, sizeof sampleItems / sizeof sampleItems[0], names);
}

// ---- program items

// A program that cannot be started is told by the system's own box, which says why.
static void RunCommand(LPCSTR command, int show) {
    WinExec(command, show);
}

void OpenItem(HWND, int group, int item) {
    RunCommand(groups[group].items[item].command, SW_SHOWNORMAL);
}

void DeleteItem(HWND hwnd, int group, int item) {
    char text[ITEM_TITLE_MAX + 64];
    GROUP* g = &groups[group];
    int i;

    wsprintf(text, "Are you sure you want to delete the item '%s'?", (LPSTR)g->items[item].title);
    if (MessageBox(hwnd, text, "Delete", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    for (i = item; i + 1 < g->count; i++)
        g->items[i] = g->items[i + 1];
    g->count--;
    SaveGroup(group);
    GroupChanged(group);
}

// Reads a dialog's edit field without its leading and trailing blanks.
static void FieldText(HWND hDlg, int id, LPSTR text, int size) {
    int start = 0, end;

    GetDlgItemText(hDlg, id, text, size);
    while (text[start] == ' ')
        start++;
    end = lstrlen(text);
    while (end > start && text[end - 1] == ' ')
        end--;
    text[end] = '\0';
    for (end = 0; start > 0 && text[start + end]; end++)
        text[end] = text[start + end];
    if (start > 0) text[end] = '\0';
}

BOOL CALLBACK ItemDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(hDlg, IDC_TITLE, editing.title);
        SetDlgItemText(hDlg, IDC_COMMAND, editing.command);
        SendDlgItemMessage(hDlg, IDC_TITLE, EM_LIMITTEXT, ITEM_TITLE_MAX - 1, 0);
        SendDlgItemMessage(hDlg, IDC_COMMAND, EM_LIMITTEXT, ITEM_COMMAND_MAX - 1, 0);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            FieldText(hDlg, IDC_TITLE, editing.title, ITEM_TITLE_MAX);
            FieldText(hDlg, IDC_COMMAND, editing.command, ITEM_COMMAND_MAX);
            if (!editing.command[0]) {
                Box(hDlg, "An item needs a command line.", MB_OK | MB_ICONEXCLAMATION);
                SetFocus(GetDlgItem(hDlg, IDC_COMMAND));
                return TRUE;
            }
            if (!editing.title[0]) lstrcpyn(editing.title, editing.command, ITEM_TITLE_MAX);
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// File New (item < 0) and File Properties.
static void EditItem(HWND hwnd, int group, int item) {
    GROUP* g;

    if (group < 0) return;
    g = &groups[group];
    if (item < 0 && g->count >= MAX_ITEMS) {
        Box(hwnd, "This group is full.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (item >= 0)
        editing = g->items[item];
    else
        editing.title[0] = editing.command[0] = '\0';
    if (DialogBox(hInst, "ItemDlg", hwnd, ItemDlgProc) != IDOK) return;
    g->items[item >= 0 ? item : g->count] = editing;
    if (item < 0) g->count++;
    if (!SaveGroup(group)) Box(hwnd, "The group file cannot be written.", MB_OK | MB_ICONEXCLAMATION);
    GroupChanged(group);
}

// ---- File Run

static void FillModules(HWND hDlg) {
    static char names[MODULE_NAMES];
    HGLOBAL block;
    LPFARSTR far;
    LPCSTR p;

    GetModulePathNames(names, sizeof names);
    block = GlobalAlloc(GMEM_MOVEABLE, 64);
    far = GlobalLock(block);
    for (p = names; *p; p += lstrlen(p) + 1) {
        lstrcpyn(far, p, 64);
        SendDlgItemMessage(hDlg, IDC_MODULES, LB_ADDSTRING, 0, (LPARAM)far.value());
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

BOOL CALLBACK RunDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char line[ITEM_COMMAND_MAX];
    HGLOBAL block;
    LPFARSTR far;
    LRESULT at;

    switch (message) {
    case WM_INITDIALOG:
        FillModules(hDlg);
        SendDlgItemMessage(hDlg, IDC_RUNLINE, EM_LIMITTEXT, ITEM_COMMAND_MAX - 1, 0);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_MODULES:
            // The program chosen in the list becomes the command line.
            if (HIWORD(lParam) != LBN_SELCHANGE && HIWORD(lParam) != LBN_DBLCLK) return FALSE;
            at = SendDlgItemMessage(hDlg, IDC_MODULES, LB_GETCURSEL, 0, 0);
            if (at < 0) return TRUE;
            block = GlobalAlloc(GMEM_MOVEABLE, 64);
            far = GlobalLock(block);
            SendDlgItemMessage(hDlg, IDC_MODULES, LB_GETTEXT, (WPARAM)at, (LPARAM)far.value());
            lstrcpyn(line, far, sizeof line);
            GlobalUnlock(block);
            GlobalFree(block);
            SetDlgItemText(hDlg, IDC_RUNLINE, line);
            if (HIWORD(lParam) == LBN_DBLCLK) PostMessage(hDlg, WM_COMMAND, IDOK, 0);
            return TRUE;
        case IDOK:
            FieldText(hDlg, IDC_RUNLINE, line, sizeof line);
            if (!line[0]) return TRUE;
            lstrcpy(editing.command, line);
            EndDialog(hDlg, IsDlgButtonChecked(hDlg, IDC_RUNMIN) ? IDC_RUNMIN : IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

static void RunDialog(HWND hwnd) {
    int answer = DialogBox(hInst, "RunDlg", hwnd, RunDlgProc);
    if (answer == IDOK || answer == IDC_RUNMIN)
        RunCommand(editing.command, answer == IDC_RUNMIN ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
}

// ---- the frame

static void ExitWindowsBox(HWND hwnd) {
    // As Windows 3.1 asks; a program that refuses keeps the session, and PROGMAN with it.
    if (MessageBox(hwnd, "This will end your Windows session.", "Exit Windows",
                   MB_OKCANCEL | MB_ICONINFORMATION) == IDOK)
        ExitWindows(0, 0);
}

static BOOL CreateGroups(HWND hwnd) {
    RECT rc;
    int i;

    if (!CreateGroupClient(hwnd, GetSubMenu(GetMenu(hwnd), WINDOW_MENU_POS))) return FALSE;
    GetClientRect(hwnd, &rc);
    // Main across the top, the others below it, each a little further in.
    for (i = 0; i < groupCount; i++) {
        int top = i == 0 ? 8 : 150 + 8 * i;
        CreateGroupWindow(i, 8 + 8 * i, top, rc.right - 16 - 16 * i, i == 0 ? 134 : rc.bottom - top - 8);
    }
    ActivateGroup(0);
    return TRUE;
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Program Manager starts the programs of its groups.", "About Program Manager",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ProgmanWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int group;

    switch (message) {
    case WM_CREATE: return CreateGroups(hwnd) ? 0 : -1;
    case WM_COMMAND:
        // Asked only here: the client is not there yet for the first messages, and a spy watching the
        // frame should not see a question for every message.
        group = ActiveGroup();
        switch (wParam) {
        case IDM_NEW: EditItem(hwnd, group, -1); return 0;
        case IDM_OPEN:
            if (!RestoreGroupIcon(group) && SelectedItem(group) >= 0)
                OpenItem(hwnd, group, SelectedItem(group));
            return 0;
        case IDM_DELETE:
            if (SelectedItem(group) >= 0) DeleteItem(hwnd, group, SelectedItem(group));
            return 0;
        case IDM_PROPERTIES:
            if (SelectedItem(group) >= 0) EditItem(hwnd, group, SelectedItem(group));
            return 0;
        case IDM_RUN: RunDialog(hwnd); return 0;
        case IDM_EXIT: ExitWindowsBox(hwnd); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        case IDM_CASCADE:
        case IDM_TILE:
        case IDM_ARRANGE: ArrangeGroups((UINT)wParam); return 0;
        }
        break; // the Window menu's groups and a maximized group's system menu: DefFrameProc
    case WM_CLOSE:
        // Closing the shell ends the session.
        ExitWindowsBox(hwnd);
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefFrameProc(hwnd, hwndClient, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
    WNDCLASS wc;
    MSG msg;
    HWND open;
    HACCEL accel;

    hInst = hInstance;
    // One Program Manager: a second start brings the first one up.
    if (hPrevInstance) {
        if ((open = FindWindow(PROGMAN_CLASS, NULL)) != 0) {
            if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
            BringWindowToTop(open);
        }
        return 0;
    }
    wc.style = 0;
    wc.lpfnWndProc = ProgmanWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszMenuName = "ProgmanMenu";
    wc.lpszClassName = PROGMAN_CLASS;
    if (!RegisterClass(&wc) || !RegisterGroupClass(hInstance)) return 1;
    LoadGroups();
    hwndMain = CreateWindow(PROGMAN_CLASS, appTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 16, 16,
                            GetSystemMetrics(SM_CXSCREEN) - 32, GetSystemMetrics(SM_CYSCREEN) - 72, 0, 0,
                            hInstance, 0);
    if (!hwndMain) return 1;
    ShowWindow(hwndMain, nCmdShow);
    UpdateWindow(hwndMain);
    accel = LoadAccelerators(hInstance, "ProgmanKeys");
    while (GetMessage(&msg, 0, 0, 0)) {
        // Ctrl+F6 and Ctrl+Tab go to the next group, Ctrl+F4 puts the active one away.
        if (TranslateMDISysAccel(hwndClient, &msg)) continue;
        if (TranslateAccelerator(hwndMain, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
