// DDECLIENT: a DDE client of DDESERVER's topic "Counters". At start-up it broadcasts WM_DDE_INITIATE;
// when no server answers it starts DDESERVER and asks again. It links to "Time" and "Count" (hot links,
// or warm ones from the menu, which it then requests at each notice; Count asks an ACK for every
// update) and shows their values as they come. The DDE menu requests both items, pokes Count, executes
// [Reset] and ends the conversation; the last line shows how the server answered, busy or refused.
#include <windows.h>
#include <dde.h>
#include <stddef.h>

#include "samples/ddeclient/ddeclient.h"
#include "samples/ddeserver/ddeserver.h"

#define CLOSE_TIMER 1
#define CLOSE_WAIT 2000 // how long closing waits for the server's TERMINATE
#define NUM_ITEMS 2
#define ITEM_TIME 0
#define ITEM_COUNT 1
#define MAX_VALUE 32
#define MAX_PENDING 16

// What an ACK (or, for a request, the DATA) answers: the server answers in the order it was asked.
#define OP_ADVISE 1
#define OP_UNADVISE 2
#define OP_REQUEST 3
#define OP_POKE 4
#define OP_EXECUTE 5

typedef struct {
    int op;
    int item;       // -1 for every item
    HGLOBAL hBlock; // the options, data or commands sent, ours again after a negative ACK
} PENDING;

static const char* itemNames[NUM_ITEMS] = {"Time", "Count"};
static const char* opNames[] = {"", "Advise", "Unadvise", "Request", "Poke", "Execute"};
static HWND hwndServer;
static BOOL initiating;
static BOOL terminating;
static BOOL closing;
static BOOL warm;
static char values[NUM_ITEMS][MAX_VALUE];
static char status[80];
static PENDING pending[MAX_PENDING];
static int pendingCount;

static WORD AckStatus(BOOL positive) {
    DDEACK ack;
    WORD word;
    memset(&ack, 0, sizeof ack);
    ack.fAck = positive ? 1 : 0;
    memcpy(&word, &ack, sizeof word);
    return word;
}

static int FindItem(ATOM aItem) {
    char name[64];
    int i;
    if (!aItem || !GlobalGetAtomName(aItem, name, sizeof name)) return -1;
    for (i = 0; i < NUM_ITEMS; i++)
        if (lstrcmpi(name, itemNames[i]) == 0) return i;
    return -1;
}

static void SetStatus(HWND hwnd, LPCSTR text) {
    lstrcpyn(status, text, sizeof status);
    InvalidateRect(hwnd, NULL, TRUE);
}

static void UpdateMenu(HWND hwnd) {
    HMENU hMenu = GetMenu(hwnd);
    UINT talking = hwndServer && !terminating ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(hMenu, IDM_INITIATE, hwndServer ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(hMenu, IDM_REQUEST, talking);
    EnableMenuItem(hMenu, IDM_POKE, talking);
    EnableMenuItem(hMenu, IDM_EXECUTE, talking);
    EnableMenuItem(hMenu, IDM_TERMINATE, talking);
    CheckMenuItem(hMenu, IDM_WARM, warm ? MF_CHECKED : MF_UNCHECKED);
}

static void ReadBlockText(HGLOBAL hBlock, WORD offset, LPSTR text, int size) {
    DWORD total = GlobalSize(hBlock);
    FarPtr<const char> p = GlobalLock(hBlock);
    DWORD left;

    text[0] = '\0';
    if (p && total > offset) {
        left = total - offset;
        lstrcpyn(text, p.addBytes(offset), left < (DWORD)size ? (int)left + 1 : size);
    }
    GlobalUnlock(hBlock);
}

// Posts a message of the conversation and remembers what it waits for; what it carried is freed when
// the post fails.
static BOOL PostToServer(HWND hwnd, UINT message, int op, int item, HGLOBAL hBlock, WORD hiword) {
    WORD loword = message == WM_DDE_REQUEST || message == WM_DDE_UNADVISE ? (WORD)CF_TEXT : hBlock;
    if (message == WM_DDE_EXECUTE) loword = 0;
    if (pendingCount == MAX_PENDING ||
        !PostMessage(hwndServer, message, (WPARAM)hwnd, MAKELPARAM(loword, hiword))) {
        if (hBlock) GlobalFree(hBlock);
        if (message != WM_DDE_EXECUTE && hiword) GlobalDeleteAtom(hiword);
        SetStatus(hwnd, "The server cannot be reached");
        return FALSE;
    }
    pending[pendingCount].op = op;
    pending[pendingCount].item = item;
    pending[pendingCount].hBlock = hBlock;
    pendingCount++;
    return TRUE;
}

static PENDING TakePending(void) {
    PENDING first;
    int i;
    memset(&first, 0, sizeof first);
    if (pendingCount == 0) return first;
    first = pending[0];
    for (i = 1; i < pendingCount; i++)
        pending[i - 1] = pending[i];
    pendingCount--;
    return first;
}

static void Advise(HWND hwnd, int item) {
    HGLOBAL hOptions = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(DDEADVISE));
    DDEADVISE options;

    if (!hOptions) return;
    memset(&options, 0, sizeof options);
    options.fDeferUpd = warm ? 1 : 0;
    options.fAckReq = item == ITEM_COUNT ? 1 : 0;
    options.cfFormat = CF_TEXT;
    FarPtr<DDEADVISE>(GlobalLock(hOptions)).write(options);
    GlobalUnlock(hOptions);
    PostToServer(hwnd, WM_DDE_ADVISE, OP_ADVISE, item, hOptions, GlobalAddAtom(itemNames[item]));
}

static void Request(HWND hwnd, int item) {
    PostToServer(hwnd, WM_DDE_REQUEST, OP_REQUEST, item, 0, GlobalAddAtom(itemNames[item]));
}

static void Poke(HWND hwnd) {
    static const char value[] = "100";
    HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, offsetof(DDEPOKE, Value) + sizeof value);
    FarPtr<DDEPOKE> p;
    DDEPOKE poke;

    if (!hData) return;
    p = GlobalLock(hData);
    memset(&poke, 0, sizeof poke);
    poke.fRelease = 1;
    poke.cfFormat = CF_TEXT;
    p.write(poke);
    lstrcpy(FarPtr<char>(p.addBytes(offsetof(DDEPOKE, Value)).value()), value);
    GlobalUnlock(hData);
    PostToServer(hwnd, WM_DDE_POKE, OP_POKE, ITEM_COUNT, hData, GlobalAddAtom(itemNames[ITEM_COUNT]));
}

static void Execute(HWND hwnd) {
    static const char commands[] = "[Reset]";
    HGLOBAL hCommands = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof commands);
    if (!hCommands) return;
    lstrcpy(FarPtr<char>(GlobalLock(hCommands)), commands);
    GlobalUnlock(hCommands);
    PostToServer(hwnd, WM_DDE_EXECUTE, OP_EXECUTE, -1, hCommands, hCommands);
}

// The broadcast: every top-level window hears it, and each server that serves the topic answers with
// an ACK from a window of its own before SendMessage returns.
static BOOL Initiate(HWND hwnd) {
    ATOM aApp = GlobalAddAtom(DDESERVER_APP);
    ATOM aTopic = GlobalAddAtom(DDESERVER_TOPIC);
    initiating = TRUE;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, (WPARAM)hwnd, MAKELPARAM(aApp, aTopic));
    initiating = FALSE;
    GlobalDeleteAtom(aApp);
    GlobalDeleteAtom(aTopic);
    return hwndServer != 0;
}

static void Connect(HWND hwnd) {
    int i;
    if (!Initiate(hwnd)) {
        // No server runs yet: start it, let it make its window, and ask again.
        SetStatus(hwnd, "Starting " DDESERVER_APP "...");
        if (WinExec(DDESERVER_APP, SW_SHOWNOACTIVATE) >= 32) {
            Yield();
            Initiate(hwnd);
        }
    }
    if (!hwndServer) {
        SetStatus(hwnd, "No server answers");
        UpdateMenu(hwnd);
        return;
    }
    for (i = 0; i < NUM_ITEMS; i++)
        Advise(hwnd, i);
    SetStatus(hwnd, "Connected");
    UpdateMenu(hwnd);
}

static void Terminate(HWND hwnd) {
    if (!hwndServer || terminating) return;
    terminating = TRUE;
    if (!PostMessage(hwndServer, WM_DDE_TERMINATE, (WPARAM)hwnd, 0L)) {
        hwndServer = 0;
        terminating = FALSE;
    }
    SetStatus(hwnd, "Terminating...");
    UpdateMenu(hwnd);
}

static void OnInitiateAck(HWND hwnd, HWND hwndFrom, ATOM aApp, ATOM aTopic) {
    // One conversation is enough; any other server that answered hears TERMINATE at once.
    if (!hwndServer)
        hwndServer = hwndFrom;
    else
        PostMessage(hwndFrom, WM_DDE_TERMINATE, (WPARAM)hwnd, 0L);
    if (aApp) GlobalDeleteAtom(aApp);
    if (aTopic) GlobalDeleteAtom(aTopic);
}

static void OnAck(HWND hwnd, WORD wStatus, WORD hiword) {
    PENDING done = TakePending();
    char text[80];
    DDEACK ack;

    memcpy(&ack, &wStatus, sizeof ack);
    if (done.op == OP_EXECUTE) {
        // The server hands the commands back in the ACK.
        GlobalFree(hiword);
    } else if (hiword) {
        GlobalDeleteAtom(hiword);
    }
    if (!ack.fAck && (done.op == OP_ADVISE || done.op == OP_POKE) && done.hBlock) GlobalFree(done.hBlock);
    if (done.op == 0) return;
    wsprintf(text, "%s%s%s: %s", (LPSTR)opNames[done.op], (LPSTR)(done.item >= 0 ? " " : ""),
             (LPSTR)(done.item >= 0 ? itemNames[done.item] : ""),
             (LPSTR)(ack.fAck    ? "acknowledged"
                     : ack.fBusy ? "server busy"
                                 : "refused"));
    SetStatus(hwnd, text);
}

static void OnData(HWND hwnd, HGLOBAL hData, ATOM aItem) {
    int item = FindItem(aItem);
    DDEDATA data;
    BOOL taken;
    char text[80];

    if (!hData) {
        // A warm link's notice: the value is asked for.
        if (item >= 0 && !terminating)
            PostToServer(hwnd, WM_DDE_REQUEST, OP_REQUEST, item, 0, aItem);
        else if (aItem)
            GlobalDeleteAtom(aItem);
        return;
    }
    if (GlobalSize(hData) < sizeof data) {
        if (aItem) GlobalDeleteAtom(aItem);
        return;
    }
    data = FarPtr<DDEDATA>(GlobalLock(hData)).read();
    GlobalUnlock(hData);
    taken = item >= 0 && data.cfFormat == CF_TEXT && !terminating;
    if (taken) {
        ReadBlockText(hData, offsetof(DDEDATA, Value), values[item], MAX_VALUE);
        InvalidateRect(hwnd, NULL, TRUE);
    }
    if (data.fResponse && pendingCount && pending[0].op == OP_REQUEST) {
        TakePending();
        if (taken) {
            wsprintf(text, "Request %s: %s", (LPSTR)itemNames[item], (LPSTR)values[item]);
            SetStatus(hwnd, text);
        }
    }
    if (data.fAckReq && !terminating) {
        if (!PostMessage(hwndServer, WM_DDE_ACK, (WPARAM)hwnd, MAKELPARAM(AckStatus(taken), aItem)))
            GlobalDeleteAtom(aItem);
    } else if (aItem) {
        GlobalDeleteAtom(aItem);
    }
    // Data refused with a negative ACK stays the server's.
    if (data.fRelease && (taken || !data.fAckReq || terminating)) GlobalFree(hData);
}

static void OnTerminate(HWND hwnd) {
    int i;
    if (!terminating) PostMessage(hwndServer, WM_DDE_TERMINATE, (WPARAM)hwnd, 0L);
    // Commands never answered are still ours; the server has freed the rest.
    for (i = 0; i < pendingCount; i++)
        if (pending[i].op == OP_EXECUTE) GlobalFree(pending[i].hBlock);
    pendingCount = 0;
    hwndServer = 0;
    terminating = FALSE;
    SetStatus(hwnd, "Conversation ended");
    UpdateMenu(hwnd);
    if (closing) DestroyWindow(hwnd);
}

static void PaintClient(HWND hwnd) {
    PAINTSTRUCT ps;
    TEXTMETRIC tm;
    char line[96];
    int y, i;

    BeginPaint(hwnd, &ps);
    GetTextMetrics(ps.hdc, &tm);
    SetBkMode(ps.hdc, TRANSPARENT);
    y = tm.tmHeight / 2;
    if (hwndServer)
        wsprintf(line, "%s|%s, %s links", (LPSTR)DDESERVER_APP, (LPSTR)DDESERVER_TOPIC,
                 (LPSTR)(warm ? "warm" : "hot"));
    else
        lstrcpy(line, "No conversation");
    TextOut(ps.hdc, 8, y, line, lstrlen(line));
    for (i = 0; i < NUM_ITEMS; i++) {
        y += tm.tmHeight;
        wsprintf(line, "%s: %s", (LPSTR)itemNames[i], (LPSTR)values[i]);
        TextOut(ps.hdc, 8, y, line, lstrlen(line));
    }
    y += tm.tmHeight;
    TextOut(ps.hdc, 8, y, status, lstrlen(status));
    EndPaint(hwnd, &ps);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "DDE Client follows the counters of DDE Server through dynamic data exchange.",
               "About DDE Client", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ClientWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int i;

    switch (message) {
    case WM_DDE_ACK:
        if (initiating) {
            OnInitiateAck(hwnd, (HWND)wParam, LOWORD(lParam), HIWORD(lParam));
            return 0;
        }
        if ((HWND)wParam == hwndServer) OnAck(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;

    case WM_DDE_DATA:
        if ((HWND)wParam == hwndServer) OnData(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;

    case WM_DDE_TERMINATE:
        if ((HWND)wParam == hwndServer) OnTerminate(hwnd);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_INITIATE: Connect(hwnd); return 0;
        case IDM_REQUEST:
            for (i = 0; i < NUM_ITEMS; i++)
                Request(hwnd, i);
            return 0;
        case IDM_POKE: Poke(hwnd); return 0;
        case IDM_EXECUTE: Execute(hwnd); return 0;
        case IDM_TERMINATE: Terminate(hwnd); return 0;
        case IDM_WARM:
            warm = !warm;
            if (hwndServer && !terminating) {
                // Every link ends, then each is made again in the new manner.
                PostToServer(hwnd, WM_DDE_UNADVISE, OP_UNADVISE, -1, 0, 0);
                for (i = 0; i < NUM_ITEMS; i++)
                    Advise(hwnd, i);
            }
            UpdateMenu(hwnd);
            InvalidateRect(hwnd, NULL, TRUE);
            return 0;
        case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0L); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        }
        break;

    case WM_CLOSE:
        // The server hears TERMINATE first; the window goes with its answer, or after a while.
        if (hwndServer) {
            closing = TRUE;
            Terminate(hwnd);
            if (hwndServer) {
                SetTimer(hwnd, CLOSE_TIMER, CLOSE_WAIT, NULL);
                return 0;
            }
        }
        DestroyWindow(hwnd);
        return 0;

    case WM_TIMER:
        if (wParam == CLOSE_TIMER) DestroyWindow(hwnd);
        return 0;

    case WM_PAINT: PaintClient(hwnd); return 0;

    case WM_DESTROY:
        KillTimer(hwnd, CLOSE_TIMER);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    (void)lpCmdLine;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ClientWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = "DdeClientMenu";
        wc.lpszClassName = DDECLIENT_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow(DDECLIENT_CLASS, "DDE Client", WS_OVERLAPPEDWINDOW, 40, 250, 280, 130, 0, 0,
                        hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    Connect(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
