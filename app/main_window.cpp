// The main window. Its procedure runs whenever the program yields, inside its own dialogs and message
// boxes too, since the hook library sends every captured message here synchronously.
#include "main_window.h"

#include <commdlg.h>

#include "cuehook/cuehook.h"
#include "describe/pipeline.h"
#include "describe/spy_state.h"
#include "inspect/inspect.h"
#include "message_log.h"
#include "options.h"
#include "resource.h"
#include "symbols/header_names.h"
#include "symbols/name_list.h"
#include "taphook/taphook.h"
#include "window_number.h"

// The Help command spells the help file its own way; F1 goes through CUEHOOK with the name registered
// at start-up.
#define HELP_FILE_LOWER ".\\help\\mx.hlp"
// The About box: one line naming the program, nothing more. Kept short enough that the box does not
// wrap it on a 640-pixel screen.
#define ABOUT_TEXT "Msgscope - the message spy for Windows 3.1"
#define FILTER_LEN 128
#define PATH_LEN 128

INT pickCount;

// Menu items with a help topic of their own, registered in this order.
static const struct {
    WORD command;
    DWORD context;
} menuHelp[] = {
    {IDM_SPYOFF, HELP_SPYOFF},
    {IDM_WINDOW, HELP_WINDOW},
    {IDM_WINDOWNUMBER, HELP_WINDOWNUMBER},
    {IDM_ALLWINDOWS, HELP_ALLWINDOWS},
    {IDM_CLEARWINDOW, HELP_CLEARWINDOW},
    {IDM_OPTIONS, HELP_OPTIONS},
    {IDM_INCLUDECOMMAND, HELP_INCLUDECOMMAND},
    {IDM_INCLUDEMAIN, HELP_INCLUDEMAIN},
};

static void CreateMain(HWND hwnd) {
    UINT i;

    for (i = 0; i < sizeof menuHelp / sizeof menuHelp[0]; i++)
        SETMENUHELP(hwnd, menuHelp[i].command, menuHelp[i].context);
    mainWindow = hwnd;
    SpyOptions = SPYOPTIONS{};
    SpyOptions.input = 1;
    SpyOptions.other = 1;
    SpyOptions.window = 1;
    SpyOptions.init = 1;
    SpyOptions.system = 1;
    SpyOptions.unknown = 1;
    outputFile = 0;
    pickCount = 0;
    showHandles = 0;
    CreateLogList(hwnd);
}

static void SizeLog(HWND hwnd) {
    RECT client;

    GetClientRect(hwnd, &client);
    SetWindowPos(logList, 0, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

static void OpenPicker(void) {
    HWND picker;

    picker =
        CreateWindow(PICKER_CLASS, "Informations", WS_OVERLAPPEDWINDOW, 100, 160, 400, 250, 0, 0, hInst, 0L);
    SetWindowPos(picker, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(picker, SW_SHOW);
    SetWindowWord(picker, PICKER_MAIN_WINDOW, mainWindow);
    UpdateWindow(picker);
}

static INT RunDialog(HWND hwnd, LPCSTR name, DLGPROC proc) {
    DLGPROC instance;
    INT result;

    instance = MakeProcInstance(proc, hInst);
    result = DialogBox(hInst, name, hwnd, instance);
    FreeProcInstance(instance);
    return result;
}

// The main window and its children are never watched by number: capturing the log's own traffic
// would log without end. Refused silently, as a number that names no window is; the pick still counts.
static BOOL IsOwnWindow(HWND window) {
    return window == mainWindow || IsChild(mainWindow, window);
}

static void WatchByNumber(HWND hwnd) {
    HWND window;

    window = (HWND)RunDialog(hwnd, "WINNUMBER", WindowNumberDlgProc);
    if (IsWindow(window) && !IsOwnWindow(window)) INSTALLHOOK(window, mainWindow);
    pickCount++;
    if (pickCount == 2) showHandles = 1;
}

// COMMDLG takes its texts as far pointers: the filter, the file name and the file title share one
// zero-filled block, so the filter list ends with the empty entry the dialog needs.
static void IncludeHeader(HWND hwnd, NameList* list) {
    char path[PATH_LEN];
    OPENFILENAME ofn;
    HGLOBAL block;
    LPFARSTR filter;
    int i;

    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, FILTER_LEN + 2 * PATH_LEN);
    if (!block) return;
    filter = GlobalLock(block);
    LoadString(hInst, IDS_HEADERFILTER, filter, FILTER_LEN);
    for (i = 0; filter[i] != '\0'; i++)
        if (filter[i] == '|') filter[i] = '\0';
    ofn = OPENFILENAME{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd;
    ofn.hInstance = hInst;
    ofn.lpstrFilter = filter.value();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = filter.addBytes(FILTER_LEN).value();
    ofn.nMaxFile = PATH_LEN;
    ofn.lpstrFileTitle = filter.addBytes(FILTER_LEN + PATH_LEN).value();
    ofn.nMaxFileTitle = PATH_LEN;
    ofn.Flags = OFN_PATHMUSTEXIST;
    if (GetOpenFileName(&ofn)) {
        lstrcpyn(path, LPCFARSTR(ofn.lpstrFile), PATH_LEN);
        IncludeHeaderFile(path, list);
    } else {
        CommDlgExtendedError();
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

static void SpyOff(void) {
    DEINSTALLHOOK();
    stopFileOutput();
    pickCount = 0;
    showHandles = 0;
}

static LRESULT Command(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (wParam == ID_LOGLIST) {
        if (HIWORD(lParam) != LBN_SELCHANGE) return DefWindowProc(hwnd, WM_COMMAND, wParam, lParam);
        showDetailPopup(logList);
        return 0;
    }
    switch (wParam) {
    case IDM_SPYOFF: SpyOff(); return 0;

    case IDM_EXIT:
        DEINSTALLHOOK();
        stopFileOutput();
        PostQuitMessage(0);
        return 0;

    case IDM_WINDOW: OpenPicker(); return 0;

    case IDM_ALLWINDOWS:
        INSTALLHOOK(0, mainWindow);
        showHandles = 1;
        return 0;

    case IDM_WINDOWNUMBER: WatchByNumber(hwnd); return 0;

    case IDM_CLEARWINDOW: clearLog(); return 0;

    case IDM_OPTIONS: RunDialog(hwnd, "OPTIONSDLG", OptionsDlgProc); return 0;

    case IDM_INCLUDECOMMAND: IncludeHeader(hwnd, &commandNames); return 0;

    case IDM_INCLUDEMAIN: IncludeHeader(hwnd, &userMessageNames); return 0;

    case IDM_ABOUT: MessageBox(hwnd, ABOUT_TEXT, "Information", MB_OK); return 0;

    case IDM_HELP: WinHelp(hwnd, HELP_FILE_LOWER, HELP_CONTEXT, HELP_DEFAULT); return 0;
    }
    return DefWindowProc(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateMain(hwnd); return 0;

    case WM_SIZE: SizeLog(hwnd); return 0;

    case WM_DESTROY:
        DEINSTALLHOOK();
        FreeNameList(&commandNames);
        FreeNameList(&userMessageNames);
        PostQuitMessage(0);
        return 0;

    case WM_COMMAND: return Command(hwnd, wParam, lParam);

    case UM_LOGTEXT: logText(wParam, lParam); return 0;

    case UM_CAPTURED: DescribeMessage(wParam, lParam); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
