// TAPHOOK: the watch table shared by every task, the two system-wide hooks, and the hook procedures
// that forward the messages of watched windows to the receiver.
#include "taphook.h"

#define WATCH_SLOTS 20

// The library's data exists once for the whole system; all of it is zero when the library loads.
HWND WatchTable[WATCH_SLOTS];
WORD WatchAll;
HWND Receiver;
WORD HooksInstalled;
HHOOK GetMessageHook;
HHOOK CallWndProcHook;
HINSTANCE LibInstance;
WORD Initialised;

int LIBMAIN(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
    int i;

    (void)wDataSeg;
    (void)cbHeapSize;
    (void)lpszCmdLine;
    if (!Initialised) {
        Initialised = 1;
        for (i = 0; i < WATCH_SLOTS; i++)
            WatchTable[i] = 0;
        Receiver = 0;
        WatchAll = 0;
        HooksInstalled = 0;
    }
    LibInstance = hInstance;
    return 1;
}

// Nothing of the library's own: the system removes the hooks of a library whose code goes, and the
// program calls DEINSTALLHOOK on every way out.
int WEP(int nParameter) {
    (void)nParameter;
    return 1;
}

// The receiver and the windows whose parent or owner it is.
static BOOL IsReceiverWindow(HWND hwnd, HWND receiver) {
    return receiver && (hwnd == receiver || GetParent(hwnd) == receiver);
}

INT INSTALLHOOK(HWND hwnd, HWND receiver) {
    int slot;

    if (hwnd == 0) {
        WatchAll = 1;
    } else {
        // The receiver's own windows are refused: every UM_CAPTURED and all that its handling sends to
        // the receiver's windows would be captured again, without end. Refused like this, nothing is
        // installed either, so an empty table never turns into watching every sent message.
        if (IsReceiverWindow(hwnd, Receiver ? Receiver : receiver)) return 0;
        // With all 20 slots in use a further window is ignored; nothing past the table is written.
        for (slot = 0; slot < WATCH_SLOTS && WatchTable[slot]; slot++)
            if (WatchTable[slot] == hwnd) break;
        if (slot < WATCH_SLOTS && !WatchTable[slot]) WatchTable[slot] = hwnd;
    }
    if (!HooksInstalled) {
        GetMessageHook = SetWindowsHookEx(WH_GETMESSAGE, MSGSCOPEMSGFUNC, LibInstance, 0);
        CallWndProcHook = SetWindowsHookEx(WH_CALLWNDPROC, MSGSCOPECALLFUNC, LibInstance, 0);
        HooksInstalled = 1;
    }
    if (!Receiver) Receiver = receiver;
    return 0;
}

INT DEINSTALLHOOK(void) {
    int i;

    if (!GetMessageHook) return 0;
    UnhookWindowsHookEx(GetMessageHook);
    UnhookWindowsHookEx(CallWndProcHook);
    GetMessageHook = 0;
    CallWndProcHook = 0;
    HooksInstalled = 0;
    WatchAll = 0;
    for (i = 0; i < WATCH_SLOTS; i++)
        WatchTable[i] = 0;
    return 0;
}

// Slots 1 to 19; an empty slot never matches. The used slots form a prefix, so the first empty one
// ends the search.
static BOOL InRestOfTable(HWND hwnd) {
    int i;

    for (i = 1; i < WATCH_SLOTS && WatchTable[i]; i++)
        if (WatchTable[i] == hwnd) return TRUE;
    return FALSE;
}

LRESULT MSGSCOPEMSGFUNC(INT code, WPARAM wParam, LPARAM lParam) {
    HWND hwnd;
    BOOL forward;

    if (code >= 0) {
        hwnd = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read().hwnd;
        if (WatchTable[0] && hwnd == WatchTable[0])
            forward = TRUE;
        else if (WatchAll && hwnd != Receiver && GetParent(hwnd) != Receiver)
            forward = TRUE;
        else
            forward = InRestOfTable(hwnd);
        if (forward) SendMessage(Receiver, UM_CAPTURED, 0, lParam);
    }
    return CallNextHookEx(GetMessageHook, code, wParam, lParam);
}

LRESULT MSGSCOPECALLFUNC(INT code, WPARAM wParam, LPARAM lParam) {
    HWND hwnd;
    BOOL forward;

    if (code >= 0) {
        hwnd = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read().hwnd;
        if (WatchTable[0] && hwnd == WatchTable[0])
            forward = TRUE;
        else if (!WatchTable[0] && hwnd != Receiver && GetParent(hwnd) != Receiver)
            forward = TRUE;
        else
            forward = InRestOfTable(hwnd);
        if (forward) SendMessage(Receiver, UM_CAPTURED, 1, lParam);
    }
    return CallNextHookEx(CallWndProcHook, code, wParam, lParam);
}
