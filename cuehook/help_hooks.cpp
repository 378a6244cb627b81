// F1 help: the keyboard and menu hooks that LIBMAIN installs for every task, and the library's entry
// and exit.
#include "help_store.h"

#define MAX_DESCENTS 65    // children descended into below the window under the cursor
#define MAX_MOUSE_TRIES 66 // that window and its ancestors tried for a mouse-area registration
#define MENU_CLOSED 0xFFFF // the flags of the WM_MENUSELECT that closes a menu

// The last WM_MENUSELECT sent anywhere in the system; all zero while no menu is open.
CWPSTRUCT MenuSelection;
HHOOK KeyboardHookHandle;
HHOOK MenuHookHandle;
HINSTANCE LibInstance;
WORD Initialised;

static void RemoveHooks(void) {
    if (KeyboardHookHandle) UnhookWindowsHookEx(KeyboardHookHandle);
    if (MenuHookHandle) UnhookWindowsHookEx(MenuHookHandle);
    KeyboardHookHandle = 0;
    MenuHookHandle = 0;
}

int LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
    (void)wDataSeg;
    (void)cbHeapSize;
    (void)lpszCmdLine;
    if (Initialised) return 1;
    Initialised = 1;
    LibInstance = hInstance;
    KeyboardHookHandle = SetWindowsHookEx(WH_KEYBOARD, KEYBOARDHOOK, LibInstance, 0);
    MenuHookHandle = SetWindowsHookEx(WH_CALLWNDPROC, MENUHOOK, LibInstance, 0);
    TaskCount = 0;
    if (KeyboardHookHandle && MenuHookHandle) return 1;
    // The load fails: the one hook that was installed goes at once rather than with the library's
    // code, and the data is left as at load, for a later load to start over.
    RemoveHooks();
    Initialised = 0;
    LibInstance = 0;
    return 0;
}

// Removes both hooks, so that none outlives the code it calls, gives back every record and pool, and
// leaves the data as it was at load.
int WEP(int nParameter) {
    (void)nParameter;
    RemoveHooks();
    ReleaseHelpStore();
    MenuSelection = CWPSTRUCT{};
    Initialised = 0;
    LibInstance = 0;
    return 1;
}

LRESULT CALLBACK MENUHOOK(INT code, WPARAM wParam, LPARAM lParam) {
    FarPtr<CWPSTRUCT> lpcwp;

    if (code >= 0) {
        lpcwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam));
        if (FARFIELD(lpcwp, CWPSTRUCT, message).read() == WM_MENUSELECT) {
            MenuSelection = lpcwp.read();
            if (LOWORD(MenuSelection.lParam) == MENU_CLOSED) MenuSelection = CWPSTRUCT{};
        }
    }
    return CallNextHookEx(MenuHookHandle, code, wParam, lParam);
}

// The mouse-area registration of the window under the cursor, found from the deepest window there up
// through its ancestors.
static DWORD MouseAreaHelp(LPTASKHELPRECORD lpRecord) {
    POINT pt, ptClient;
    HWND hwnd, hwndChild;
    DWORD dwContext;
    int n;

    GetCursorPos(&pt);
    hwnd = WindowFromPoint(pt);
    for (n = 0; hwnd && n < MAX_DESCENTS; n++) {
        ptClient = pt;
        ScreenToClient(hwnd, &ptClient);
        hwndChild = ChildWindowFromPoint(hwnd, ptClient);
        if (hwndChild == hwnd) break;
        hwnd = hwndChild;
    }
    dwContext = NO_HELP;
    for (n = 0; hwnd && n < MAX_MOUSE_TRIES; n++) {
        dwContext = FindWindowHelp(lpRecord, hwnd, KIND_MOUSEAREA);
        if (dwContext != NO_HELP) break;
        hwnd = GetParent(hwnd);
    }
    return dwContext;
}

// The help context for F1: the menu item under the menu cursor while a menu is open; otherwise the
// nearest registered window from the focus up, except that for a focus window without parent or owner
// a mouse-area registration under the cursor comes first; last the task's default.
static DWORD ContextForF1(LPTASKHELPRECORD lpRecord) {
    HWND hwndFocus, hwnd;
    DWORD dwContext, dwFocus;

    if (MenuSelection.hwnd && MenuSelection.wParam) {
        dwContext = FindMenuHelp(lpRecord, MenuSelection.hwnd, MenuSelection.wParam);
    } else {
        hwndFocus = GetFocus();
        dwFocus = FindWindowHelp(lpRecord, hwndFocus, KIND_WINDOW);
        if (GetParent(hwndFocus)) {
            dwContext = dwFocus;
        } else {
            dwContext = MouseAreaHelp(lpRecord);
            if (dwContext == NO_HELP) dwContext = dwFocus;
        }
        for (hwnd = hwndFocus; dwContext == NO_HELP;) {
            dwContext = FindWindowHelp(lpRecord, hwnd, KIND_WINDOW);
            if (dwContext != NO_HELP) break;
            hwnd = GetParent(hwnd);
            if (!hwnd) break;
        }
    }
    if (dwContext == NO_HELP) dwContext = FARFIELD(lpRecord, TaskHelpRecord, defaultContext).read();
    return dwContext;
}

LRESULT CALLBACK KEYBOARDHOOK(INT code, WPARAM wParam, LPARAM lParam) {
    LPTASKHELPRECORD lpRecord;
    DWORD dwContext;
    char szPath[HELP_PATH_SIZE];

    if (code != HC_ACTION) return CallNextHookEx(KeyboardHookHandle, code, wParam, lParam);
    // Other keys, and F1 going down, reach the program; the next hook does not see them.
    if (wParam != VK_F1 || !(static_cast<DWORD>(lParam) & 0x80000000ul)) return 0;
    lpRecord = FindTaskRecord();
    if (!lpRecord) return 0;
    dwContext = ContextForF1(lpRecord);
    lstrcpyn(szPath, HelpPathOf(lpRecord), sizeof szPath);
    WinHelp(0, szPath, HELP_CONTEXT, dwContext);
    // The release of F1 has been answered: the program does not see it.
    return 1;
}
