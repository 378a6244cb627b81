// MDIDEMO: a frame window whose MDI client holds documents. It starts with one; File New makes more,
// File Close and Window Close All end them, Window Tile, Cascade and Arrange Icons arrange them, and
// the Window menu lists them. A document can be maximized (its system menu and restore button then sit
// in the frame's menu bar) and restored; Ctrl+F6 goes to the next one and Ctrl+F4 closes it.
#include <windows.h>

#include "samples/mdidemo/mdidemo.h"

static HINSTANCE hInst;
static HWND hwndFrame;
static HWND hwndClient;
static HMENU hMenuWindow;
static INT nextDocument = 1;

#define DOC_NUMBER 0 // window word of a document: its number

// Makes a document through the client: the MDICREATESTRUCT and its texts go in a global block, as
// everything a message points to lives in far memory; its lParam carries the document's number.
static HWND NewDocument(void) {
    HGLOBAL block;
    FarPtr<MDICREATESTRUCT> mcs;
    FarPtr<char> className, title;
    MDICREATESTRUCT record;
    char text[32];
    HWND hwndChild;

    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(MDICREATESTRUCT) + 64);
    if (!block) return 0;
    mcs = GlobalLock(block);
    className = FarPtr<char>(mcs.addBytes(sizeof(MDICREATESTRUCT)).value());
    title = className + 32;
    lstrcpy(className, MDIDEMO_CHILD_CLASS);
    wsprintf(text, "Document %d", nextDocument);
    lstrcpy(title, text);
    record.szClass = className.value();
    record.szTitle = title.value();
    record.hOwner = hInst;
    record.x = CW_USEDEFAULT;
    record.y = CW_USEDEFAULT;
    record.cx = CW_USEDEFAULT;
    record.cy = CW_USEDEFAULT;
    record.style = 0;
    record.lParam = nextDocument;
    *mcs = record;
    hwndChild = (HWND)LOWORD(SendMessage(hwndClient, WM_MDICREATE, 0, (LPARAM)mcs.value()));
    GlobalUnlock(block);
    GlobalFree(block);
    if (hwndChild) nextDocument++;
    return hwndChild;
}

static HWND ActiveDocument(void) {
    return (HWND)LOWORD(SendMessage(hwndClient, WM_MDIGETACTIVE, 0, 0));
}

static void CloseAllDocuments(void) {
    HWND hwndChild;
    INT guard = 0;

    while ((hwndChild = ActiveDocument()) != 0 && guard++ < 1000)
        SendMessage(hwndClient, WM_MDIDESTROY, hwndChild, 0);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "MDI Demo keeps its documents in one frame window.", "About MDI Demo",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CLIENTCREATESTRUCT ccs;
    HGLOBAL block;
    FarPtr<CLIENTCREATESTRUCT> far;
    HWND hwndChild;

    switch (message) {
    case WM_CREATE:
        hMenuWindow = GetSubMenu(GetMenu(hwnd), WINDOW_MENU_POS);
        ccs.hWindowMenu = hMenuWindow;
        ccs.idFirstChild = IDM_FIRSTCHILD;
        block = GlobalAlloc(GMEM_MOVEABLE, sizeof(CLIENTCREATESTRUCT));
        far = GlobalLock(block);
        *far = ccs;
        hwndClient = CreateWindow("MDICLIENT", NULL, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                                  hwnd, (HMENU)1, hInst, far.value());
        GlobalUnlock(block);
        GlobalFree(block);
        return hwndClient ? 0 : -1;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_NEW: NewDocument(); return 0;
        case IDM_CLOSE:
            if ((hwndChild = ActiveDocument()) != 0) SendMessage(hwndClient, WM_MDIDESTROY, hwndChild, 0);
            return 0;
        case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        case IDM_TILE: SendMessage(hwndClient, WM_MDITILE, MDITILE_VERTICAL, 0); return 0;
        case IDM_CASCADE: SendMessage(hwndClient, WM_MDICASCADE, 0, 0); return 0;
        case IDM_ARRANGE: SendMessage(hwndClient, WM_MDIICONARRANGE, 0, 0); return 0;
        case IDM_CLOSEALL: CloseAllDocuments(); return 0;
        }
        break; // the window list and the maximized document's system menu: DefFrameProc

    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefFrameProc(hwnd, hwndClient, message, wParam, lParam);
}

LRESULT CALLBACK DocumentWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CREATESTRUCT cs;
    MDICREATESTRUCT mcs;
    PAINTSTRUCT ps;
    RECT rc;
    char text[48];

    switch (message) {
    case WM_CREATE:
        // lpCreateParams points to the MDICREATESTRUCT the frame sent.
        cs = *FarPtr<CREATESTRUCT>((SEGPTR)lParam);
        mcs = *FarPtr<MDICREATESTRUCT>(cs.lpCreateParams);
        SetWindowWord(hwnd, DOC_NUMBER, (WORD)mcs.lParam);
        return 0;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        wsprintf(text, "This is document %d", GetWindowWord(hwnd, DOC_NUMBER));
        DrawText(ps.hdc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
    WNDCLASS wc;
    HACCEL hAccel;
    MSG msg;

    hInst = hInstance;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = FrameWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        wc.lpszMenuName = "MdiDemoMenu";
        wc.lpszClassName = MDIDEMO_FRAME_CLASS;
        if (!RegisterClass(&wc)) return 1;

        wc.lpfnWndProc = DocumentWndProc;
        wc.cbWndExtra = sizeof(WORD);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = NULL;
        wc.lpszClassName = MDIDEMO_CHILD_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hAccel = LoadAccelerators(hInstance, "MdiDemoAccel");
    hwndFrame = CreateWindow(MDIDEMO_FRAME_CLASS, "MDI Demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 30, 30,
                             520, 360, 0, 0, hInstance, 0L);
    if (!hwndFrame) return 1;
    ShowWindow(hwndFrame, nCmdShow);
    UpdateWindow(hwndFrame);
    NewDocument();
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!TranslateMDISysAccel(hwndClient, &msg) && !TranslateAccelerator(hwndFrame, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return msg.wParam;
}
