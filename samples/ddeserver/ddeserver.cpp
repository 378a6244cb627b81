// DDESERVER: a DDE server of the topic "Counters" with two items that change every second, "Time" (the
// time of day) and "Count" (seconds counted since the start or the last [Reset]). Each conversation has
// a hidden child window of its own, so the broadcast INITIATE reaches only the main window. Clients may
// request an item, link to it (hot, or warm with fDeferUpd; fAckReq paces the updates), poke a new
// Count, and execute [Reset], [Pause] and [Resume]. Server Busy answers every request with fBusy.
#include <windows.h>
#include <dde.h>
#include <dos.h>
#include <stddef.h>

#include "samples/ddeserver/ddeserver.h"

#define CONV_CLASS "DdeServerConv"
#define TICK_TIMER 1
#define CLOSE_TIMER 2
#define CLOSE_WAIT 2000 // how long Exit waits for the clients' TERMINATE
#define MAX_CONV 8
#define NUM_ITEMS 2
#define ITEM_TIME 0
#define ITEM_COUNT 1
#define MAX_VALUE 32
#define MAX_COMMANDS 128

typedef struct {
    BOOL active;
    BOOL deferUpd;   // warm link: DATA without data, the client requests the value
    BOOL ackReq;     // the next update waits for the ACK of the last
    BOOL waiting;    // an update with fAckReq is not acknowledged yet
    HGLOBAL pending; // its data, which is ours again after a negative ACK
} LINK;

typedef struct {
    HWND hwndConv; // 0 for a free entry
    HWND hwndClient;
    BOOL terminating; // we posted TERMINATE and wait for the client's
    LINK links[NUM_ITEMS];
} CONV;

static const char* itemNames[NUM_ITEMS] = {"Time", "Count"};
static HINSTANCE hInst;
static HWND hwndMain;
static ATOM atomApp, atomTopic;
static CONV convs[MAX_CONV];
static DWORD count;
static BOOL paused;
static BOOL busy;
static BOOL closing;

static WORD AckStatus(BOOL positive, BOOL isBusy) {
    DDEACK ack;
    WORD status;
    memset(&ack, 0, sizeof ack);
    ack.fAck = positive ? 1 : 0;
    ack.fBusy = isBusy ? 1 : 0;
    memcpy(&status, &ack, sizeof status);
    return status;
}

static CONV* FindConv(HWND hwndConv) {
    int i;
    for (i = 0; i < MAX_CONV; i++)
        if (convs[i].hwndConv && convs[i].hwndConv == hwndConv) return &convs[i];
    return NULL;
}

static int ConversationCount(void) {
    int i, n = 0;
    for (i = 0; i < MAX_CONV; i++)
        if (convs[i].hwndConv) n++;
    return n;
}

static int LinkCount(void) {
    int i, j, n = 0;
    for (i = 0; i < MAX_CONV; i++)
        for (j = 0; j < NUM_ITEMS; j++)
            if (convs[i].hwndConv && convs[i].links[j].active) n++;
    return n;
}

static int FindItem(ATOM aItem) {
    char name[64];
    int i;
    if (!GlobalGetAtomName(aItem, name, sizeof name)) return -1;
    for (i = 0; i < NUM_ITEMS; i++)
        if (lstrcmpi(name, itemNames[i]) == 0) return i;
    return -1;
}

static void ItemValue(int item, LPSTR value) {
    struct _dostime_t now;
    if (item == ITEM_TIME) {
        _dos_gettime(&now);
        wsprintf(value, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    } else {
        wsprintf(value, "%lu", count);
    }
}

// The text of a block from offset on, cut to size - 1 characters; never read past the block's end.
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

// A DDEDATA block with the item's value as text, for the client to free.
static HGLOBAL MakeData(int item, BOOL response, BOOL ackReq) {
    char value[MAX_VALUE];
    HGLOBAL hData;
    FarPtr<DDEDATA> p;
    DDEDATA header;

    ItemValue(item, value);
    hData = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, offsetof(DDEDATA, Value) + lstrlen(value) + 1);
    if (!hData) return 0;
    p = GlobalLock(hData);
    memset(&header, 0, sizeof header);
    header.fResponse = response ? 1 : 0;
    header.fRelease = 1;
    header.fAckReq = ackReq ? 1 : 0;
    header.cfFormat = CF_TEXT;
    p.write(header);
    lstrcpy(FarPtr<char>(p.addBytes(offsetof(DDEDATA, Value)).value()), value);
    GlobalUnlock(hData);
    return hData;
}

// Posts an ACK; the atom in it is the client's to delete, or ours again when the post fails.
static void PostAck(CONV* c, WORD status, WORD aItem) {
    if (!PostMessage(c->hwndClient, WM_DDE_ACK, (WPARAM)c->hwndConv, MAKELPARAM(status, aItem)) && aItem)
        GlobalDeleteAtom(aItem);
}

// One DATA to the client: the value, or only the notice for a warm link.
static void PostData(CONV* c, int item, BOOL response, ATOM aItem) {
    LINK* link = &c->links[item];
    BOOL ackReq = !response && link->ackReq;
    HGLOBAL hData = 0;

    if (response || !link->deferUpd) {
        hData = MakeData(item, response, ackReq);
        if (!hData) {
            GlobalDeleteAtom(aItem);
            return;
        }
    }
    if (!PostMessage(c->hwndClient, WM_DDE_DATA, (WPARAM)c->hwndConv, MAKELPARAM(hData, aItem))) {
        if (hData) GlobalFree(hData);
        GlobalDeleteAtom(aItem);
        return;
    }
    if (ackReq) {
        link->waiting = TRUE;
        link->pending = hData;
    }
}

static void EndConv(CONV* c) {
    HWND hwndConv = c->hwndConv;
    memset(c, 0, sizeof *c);
    DestroyWindow(hwndConv);
    InvalidateRect(hwndMain, NULL, TRUE);
    if (closing && ConversationCount() == 0) DestroyWindow(hwndMain);
}

static void TerminateConv(CONV* c) {
    if (c->terminating) return;
    c->terminating = TRUE;
    if (!PostMessage(c->hwndClient, WM_DDE_TERMINATE, (WPARAM)c->hwndConv, 0L)) EndConv(c);
}

// Every link of every conversation gets the new values, unless it still waits for an ACK.
static void UpdateLinks(void) {
    int i, j;
    for (i = 0; i < MAX_CONV; i++) {
        CONV* c = &convs[i];
        if (!c->hwndConv || c->terminating) continue;
        if (!IsWindow(c->hwndClient)) {
            EndConv(c);
            continue;
        }
        for (j = 0; j < NUM_ITEMS; j++)
            if (c->links[j].active && !c->links[j].waiting)
                PostData(c, j, FALSE, GlobalAddAtom(itemNames[j]));
    }
}

static void OnInitiate(HWND hwnd, HWND hwndClient, ATOM aApp, ATOM aTopic) {
    CONV* c = NULL;
    int i;

    if (hwndClient == hwnd || closing) return;
    if ((aApp && aApp != atomApp) || (aTopic && aTopic != atomTopic)) return;
    for (i = 0; i < MAX_CONV && !c; i++)
        if (!convs[i].hwndConv) c = &convs[i];
    if (!c) return;
    memset(c, 0, sizeof *c);
    c->hwndConv = CreateWindow(CONV_CLASS, "", WS_CHILD, 0, 0, 0, 0, hwnd, 0, hInst, 0L);
    if (!c->hwndConv) return;
    c->hwndClient = hwndClient;
    // The client deletes the atoms of the answer, so they are added anew.
    SendMessage(hwndClient, WM_DDE_ACK, (WPARAM)c->hwndConv,
                MAKELPARAM(GlobalAddAtom(DDESERVER_APP), GlobalAddAtom(DDESERVER_TOPIC)));
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnRequest(CONV* c, WORD cfFormat, ATOM aItem) {
    int item = FindItem(aItem);
    if (busy || item < 0 || cfFormat != CF_TEXT) {
        PostAck(c, AckStatus(FALSE, busy), aItem);
        return;
    }
    PostData(c, item, TRUE, aItem);
}

static void OnAdvise(CONV* c, HGLOBAL hOptions, ATOM aItem) {
    int item = FindItem(aItem);
    DDEADVISE options;

    // After a negative ACK the options stay the client's to free.
    if (busy || item < 0 || GlobalSize(hOptions) < sizeof options) {
        PostAck(c, AckStatus(FALSE, busy), aItem);
        return;
    }
    options = FarPtr<DDEADVISE>(GlobalLock(hOptions)).read();
    GlobalUnlock(hOptions);
    if (options.cfFormat != CF_TEXT) {
        PostAck(c, AckStatus(FALSE, FALSE), aItem);
        return;
    }
    GlobalFree(hOptions);
    c->links[item].active = TRUE;
    c->links[item].deferUpd = options.fDeferUpd;
    c->links[item].ackReq = options.fAckReq;
    c->links[item].waiting = FALSE;
    c->links[item].pending = 0;
    PostAck(c, AckStatus(TRUE, FALSE), aItem);
    // The first value at once, not a second later.
    PostData(c, item, FALSE, GlobalAddAtom(itemNames[item]));
    InvalidateRect(hwndMain, NULL, TRUE);
}

static void OnUnadvise(CONV* c, WORD cfFormat, ATOM aItem) {
    int item = aItem ? FindItem(aItem) : -1;
    int j;
    BOOL found = FALSE;

    if (cfFormat == 0 || cfFormat == CF_TEXT) {
        for (j = 0; j < NUM_ITEMS; j++)
            if (c->links[j].active && (!aItem || j == item)) {
                c->links[j].active = FALSE;
                found = TRUE;
            }
    }
    PostAck(c, AckStatus(found, FALSE), aItem);
    InvalidateRect(hwndMain, NULL, TRUE);
}

// A new Count from its text: decimal digits only.
static BOOL ParseCount(LPCSTR text, DWORD* value) {
    DWORD n = 0;
    int digits = 0;
    for (; *text >= '0' && *text <= '9' && digits < 9; text++, digits++)
        n = n * 10 + (DWORD)(*text - '0');
    while (*text == '\r' || *text == '\n')
        text++;
    if (digits == 0 || *text) return FALSE;
    *value = n;
    return TRUE;
}

static void OnPoke(CONV* c, HGLOBAL hData, ATOM aItem) {
    int item = FindItem(aItem);
    char value[MAX_VALUE];
    DDEPOKE poke;
    DWORD newCount;

    if (busy || item != ITEM_COUNT || GlobalSize(hData) < sizeof poke) {
        PostAck(c, AckStatus(FALSE, busy), aItem);
        return;
    }
    poke = FarPtr<DDEPOKE>(GlobalLock(hData)).read();
    GlobalUnlock(hData);
    ReadBlockText(hData, offsetof(DDEPOKE, Value), value, sizeof value);
    if (poke.cfFormat != CF_TEXT || !ParseCount(value, &newCount)) {
        PostAck(c, AckStatus(FALSE, FALSE), aItem);
        return;
    }
    count = newCount;
    if (poke.fRelease) GlobalFree(hData);
    PostAck(c, AckStatus(TRUE, FALSE), aItem);
    InvalidateRect(hwndMain, NULL, TRUE);
}

// Runs "[Reset]", "[Pause]" and "[Resume]" in turn; nothing runs unless every command is known.
static BOOL RunCommands(LPCSTR text, BOOL run) {
    char name[16];
    int n;
    while (*text) {
        if (*text == ' ' || *text == '\r' || *text == '\n') {
            text++;
            continue;
        }
        if (*text++ != '[') return FALSE;
        for (n = 0; *text && *text != ']' && n < (int)sizeof name - 1; n++)
            name[n] = *text++;
        name[n] = '\0';
        if (*text++ != ']') return FALSE;
        if (lstrcmpi(name, "Reset") == 0) {
            if (run) count = 0;
        } else if (lstrcmpi(name, "Pause") == 0) {
            if (run) paused = TRUE;
        } else if (lstrcmpi(name, "Resume") == 0) {
            if (run) paused = FALSE;
        } else {
            return FALSE;
        }
    }
    return TRUE;
}

static void OnExecute(CONV* c, HGLOBAL hCommands) {
    char commands[MAX_COMMANDS];
    BOOL done = FALSE;

    if (!busy && GlobalSize(hCommands)) {
        ReadBlockText(hCommands, 0, commands, sizeof commands);
        done = RunCommands(commands, FALSE) && RunCommands(commands, TRUE);
    }
    // hCommands goes back in the ACK; the client frees it.
    PostMessage(c->hwndClient, WM_DDE_ACK, (WPARAM)c->hwndConv, MAKELPARAM(AckStatus(done, busy), hCommands));
    InvalidateRect(hwndMain, NULL, TRUE);
}

static void OnAck(CONV* c, WORD status, ATOM aItem) {
    int item = FindItem(aItem);
    DDEACK ack;

    memcpy(&ack, &status, sizeof ack);
    if (aItem) GlobalDeleteAtom(aItem);
    if (item < 0 || !c->links[item].waiting) return;
    // Refused data is ours again.
    if (!ack.fAck && c->links[item].pending) GlobalFree(c->links[item].pending);
    c->links[item].waiting = FALSE;
    c->links[item].pending = 0;
}

// What a conversation that is ending still receives: the atoms and blocks that would be ours.
static void Discard(UINT message, LPARAM lParam) {
    HGLOBAL hBlock = LOWORD(lParam);
    DDEPOKE poke;

    if (message == WM_DDE_EXECUTE) return; // its commands stay the client's
    if (message == WM_DDE_ADVISE && hBlock) GlobalFree(hBlock);
    if (message == WM_DDE_POKE && GlobalSize(hBlock) >= sizeof poke) {
        poke = FarPtr<DDEPOKE>(GlobalLock(hBlock)).read();
        GlobalUnlock(hBlock);
        if (poke.fRelease) GlobalFree(hBlock);
    }
    if (HIWORD(lParam)) GlobalDeleteAtom(HIWORD(lParam));
}

LRESULT CALLBACK ConvWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CONV* c = FindConv(hwnd);

    if (message < WM_DDE_FIRST || message > WM_DDE_LAST || message == WM_DDE_INITIATE)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (!c || (HWND)wParam != c->hwndClient) return 0;
    if (message == WM_DDE_TERMINATE) {
        if (!c->terminating) PostMessage(c->hwndClient, WM_DDE_TERMINATE, (WPARAM)hwnd, 0L);
        EndConv(c);
        return 0;
    }
    if (c->terminating) {
        Discard(message, lParam);
        return 0;
    }
    switch (message) {
    case WM_DDE_REQUEST: OnRequest(c, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DDE_ADVISE: OnAdvise(c, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DDE_UNADVISE: OnUnadvise(c, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DDE_POKE: OnPoke(c, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DDE_EXECUTE: OnExecute(c, HIWORD(lParam)); return 0;
    case WM_DDE_ACK: OnAck(c, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DDE_DATA: Discard(message, lParam); return 0; // a server takes no data
    }
    return 0;
}

static void PaintServer(HWND hwnd) {
    PAINTSTRUCT ps;
    char line[64];
    char value[MAX_VALUE];
    TEXTMETRIC tm;
    int y;

    BeginPaint(hwnd, &ps);
    GetTextMetrics(ps.hdc, &tm);
    SetBkMode(ps.hdc, TRANSPARENT);
    y = tm.tmHeight / 2;
    ItemValue(ITEM_TIME, value);
    wsprintf(line, "Time: %s", (LPSTR)value);
    TextOut(ps.hdc, 8, y, line, lstrlen(line));
    y += tm.tmHeight;
    ItemValue(ITEM_COUNT, value);
    wsprintf(line, "Count: %s%s", (LPSTR)value, (LPSTR)(paused ? " (paused)" : ""));
    TextOut(ps.hdc, 8, y, line, lstrlen(line));
    y += tm.tmHeight;
    wsprintf(line, "Conversations: %d  Links: %d", ConversationCount(), LinkCount());
    TextOut(ps.hdc, 8, y, line, lstrlen(line));
    if (busy) {
        y += tm.tmHeight;
        TextOut(ps.hdc, 8, y, "Busy", 4);
    }
    EndPaint(hwnd, &ps);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "DDE Server serves the topic Counters through dynamic data exchange.",
               "About DDE Server", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ServerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int i;

    switch (message) {
    case WM_CREATE:
        hwndMain = hwnd;
        SetTimer(hwnd, TICK_TIMER, 1000, NULL);
        return 0;

    case WM_DDE_INITIATE: OnInitiate(hwnd, (HWND)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;

    case WM_TIMER:
        if (wParam == CLOSE_TIMER) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (!paused) count++;
        UpdateLinks();
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_SERVERBUSY:
            busy = !busy;
            CheckMenuItem(GetMenu(hwnd), IDM_SERVERBUSY, busy ? MF_CHECKED : MF_UNCHECKED);
            InvalidateRect(hwnd, NULL, TRUE);
            return 0;
        case IDM_SERVEREXIT: SendMessage(hwnd, WM_CLOSE, 0, 0L); return 0;
        case IDM_SERVERABOUT: About(hwnd); return 0;
        }
        break;

    case WM_CLOSE:
        // Every client hears TERMINATE first; the window goes with the last answer, or after a while.
        if (ConversationCount() == 0) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (!closing) {
            closing = TRUE;
            for (i = 0; i < MAX_CONV; i++)
                if (convs[i].hwndConv) TerminateConv(&convs[i]);
            if (IsWindow(hwnd)) SetTimer(hwnd, CLOSE_TIMER, CLOSE_WAIT, NULL);
        }
        return 0;

    case WM_PAINT: PaintServer(hwnd); return 0;

    case WM_DESTROY:
        KillTimer(hwnd, TICK_TIMER);
        KillTimer(hwnd, CLOSE_TIMER);
        GlobalDeleteAtom(atomApp);
        GlobalDeleteAtom(atomTopic);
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
    // One server is enough, since a second would answer every INITIATE too: a second start brings the
    // first one up.
    if (hPrevInstance) {
        if ((open = FindWindow(DDESERVER_CLASS, NULL)) != 0) BringUp(open);
        return 0;
    }
    hInst = hInstance;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ServerWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "DdeServerMenu";
    wc.lpszClassName = DDESERVER_CLASS;
    if (!RegisterClass(&wc)) return 1;
    wc.style = 0;
    wc.lpfnWndProc = ConvWndProc;
    wc.hIcon = 0;
    wc.hbrBackground = 0;
    wc.lpszMenuName = NULL;
    wc.lpszClassName = CONV_CLASS;
    if (!RegisterClass(&wc)) return 1;

    atomApp = GlobalAddAtom(DDESERVER_APP);
    atomTopic = GlobalAddAtom(DDESERVER_TOPIC);
    hwnd = CreateWindow(DDESERVER_CLASS, "DDE Server", WS_OVERLAPPEDWINDOW, 340, 250, 260, 120, 0, 0,
                        hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
