// CLIPVIEW: a clipboard viewer. Its window joins the viewer chain when it is made and leaves it when it
// goes, passing WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on to the viewer after it. It shows the
// clipboard's text, a line at a time under its vertical scroll bar, lists every format on the clipboard in
// its Display menu, and shows owner-display data by having the clipboard's owner paint it in the client area,
// size it and scroll it. The records the owner is handed (PAINTSTRUCT, RECT) are in shared global memory,
// passed by handle.
#include <windows.h>

#include "samples/clipview/clipview.h"

#define MAXTEXT 8192
#define MAXNAME 64
#define DISPLAYMENU 2 // the Display menu's place in the menu bar

static HINSTANCE hInst;
static HWND hwndNext;            // the viewer after this one in the chain
static UINT chosen;              // the format picked in the Display menu; 0 for Auto
static UINT formats[MAXFORMATS]; // the Display menu's formats, in the clipboard's order
static INT formatCount;
static BOOL ownerSized;        // the owner was told the client area it paints in
static char text[MAXTEXT];     // the text shown, read when the clipboard or the choice changes
static INT textLines, textTop; // its lines, and the first one in view

struct FormatName {
    UINT format;
    LPCSTR name;
};
static const FormatName standardNames[] = {
    {CF_TEXT, "Text"},
    {CF_BITMAP, "Bitmap"},
    {CF_METAFILEPICT, "Picture"},
    {CF_SYLK, "SYLK"},
    {CF_DIF, "DIF"},
    {CF_TIFF, "TIFF"},
    {CF_OEMTEXT, "OEM Text"},
    {CF_DIB, "DIB Bitmap"},
    {CF_PALETTE, "Palette"},
    {CF_PENDATA, "Pen Data"},
    {CF_RIFF, "RIFF"},
    {CF_WAVE, "Wave"},
    {CF_DSPTEXT, "Display Text"},
    {CF_DSPBITMAP, "Display Bitmap"},
    {CF_DSPMETAFILEPICT, "Display Picture"},
};
// What Auto shows, the best first.
static const UINT autoFormats[] = {CF_OWNERDISPLAY, CF_TEXT, CF_OEMTEXT};

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

// The name the owner gives its owner-display data, asked into a shared block it can write.
static void AskOwnerName(LPSTR name, INT size) {
    HWND owner = GetClipboardOwner();
    HGLOBAL block;
    FarPtr<char> p;

    name[0] = '\0';
    if (!owner) return;
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, size);
    if (!block) return;
    p = GlobalLock(block);
    SendMessage(owner, WM_ASKCBFORMATNAME, (WPARAM)size, (LPARAM)p.value());
    p[size - 1] = '\0';
    lstrcpyn(name, p, size);
    GlobalUnlock(block);
    GlobalFree(block);
}

static void GetFormatName(UINT format, LPSTR name, INT size) {
    UINT i;
    for (i = 0; i < COUNT(standardNames); i++)
        if (standardNames[i].format == format) {
            lstrcpyn(name, standardNames[i].name, size);
            return;
        }
    if (format == CF_OWNERDISPLAY) {
        AskOwnerName(name, size);
        if (!name[0]) lstrcpyn(name, "Owner Display", size);
        return;
    }
    if (!GetClipboardFormatName(format, name, size)) wsprintf(name, "Format %04X", format);
}

// The format the client area shows: the one picked while it is there, else the best Auto knows;
// 0 when the clipboard is empty, -1 when it holds nothing Auto shows.
static INT ShownFormat() {
    if (chosen && IsClipboardFormatAvailable(chosen)) return (INT)chosen;
    return GetPriorityClipboardFormat(autoFormats, COUNT(autoFormats));
}

// WM_SIZECLIPBOARD with the client area, or with an empty rectangle when owner display ends.
static void SizeOwner(HWND hwnd, BOOL showing) {
    HWND owner = GetClipboardOwner();
    HGLOBAL block;
    RECT rc;

    if (!owner) return;
    if (showing)
        GetClientRect(hwnd, &rc);
    else
        SetRectEmpty(&rc);
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(RECT));
    if (!block) return;
    *FarPtr<RECT>(GlobalLock(block)) = rc;
    GlobalUnlock(block);
    SendMessage(owner, WM_SIZECLIPBOARD, (WPARAM)hwnd, MAKELONG(block, 0));
    GlobalFree(block);
}

// The clipboard's text in a format, up to the buffer's size; "" when there is none.
static void ReadText(HWND hwnd, UINT format) {
    HANDLE data;
    FarPtr<char> p;
    DWORD size;
    LPCSTR c;

    text[0] = '\0';
    if (OpenClipboard(hwnd)) {
        data = GetClipboardData(format);
        if (data && (p = GlobalLock(data))) {
            size = GlobalSize(data);
            if (size > MAXTEXT - 1) size = MAXTEXT - 1;
            lstrcpyn(text, p, (INT)size + 1);
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    textLines = text[0] ? 1 : 0;
    for (c = text; *c; c++)
        if (*c == '\n' && c[1]) textLines++;
}

static INT LineHeight(HWND hwnd) {
    TEXTMETRIC tm;
    HDC hdc = GetDC(hwnd);
    GetTextMetrics(hdc, &tm);
    ReleaseDC(hwnd, hdc);
    return tm.tmHeight + tm.tmExternalLeading;
}

// The lines that do not fit below the first are what the vertical bar scrolls through.
static void SetTextBar(HWND hwnd) {
    RECT rc;
    INT fit, last;

    GetClientRect(hwnd, &rc);
    fit = (rc.bottom - rc.top - 4) / LineHeight(hwnd);
    last = textLines > fit ? textLines - (fit > 0 ? fit : 1) : 0;
    if (textTop > last) textTop = last;
    SetScrollRange(hwnd, SB_VERT, 0, last, FALSE);
    SetScrollPos(hwnd, SB_VERT, textTop, TRUE);
}

static void ScrollText(HWND hwnd, WORD code, WORD position) {
    INT low, high, top = textTop;
    RECT rc;
    INT page, height = LineHeight(hwnd);

    GetScrollRange(hwnd, SB_VERT, &low, &high);
    GetClientRect(hwnd, &rc);
    page = (rc.bottom - rc.top) / height;
    if (page < 1) page = 1;
    switch (code) {
    case SB_LINEUP: top--; break;
    case SB_LINEDOWN: top++; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = high; break;
    case SB_THUMBPOSITION: top = (INT)position; break;
    default: return;
    }
    if (top > high) top = high;
    if (top < 0) top = 0;
    if (top == textTop) return;
    // The lines on the screen move, and only those that come into view are painted. The margin above
    // the first line stays out of it.
    rc.top = 2;
    ScrollWindow(hwnd, 0, (textTop - top) * height, &rc, &rc);
    textTop = top;
    SetScrollPos(hwnd, SB_VERT, textTop, TRUE);
    UpdateWindow(hwnd);
}

// What is shown changed: owner display begins or ends (the scroll bars are the owner's while it
// lasts), or the text is read again from its first line.
static void FollowShownFormat(HWND hwnd) {
    INT format = ShownFormat();
    textTop = 0;
    if (format == CF_OWNERDISPLAY) {
        text[0] = '\0';
        textLines = 0;
        SizeOwner(hwnd, TRUE);
        ownerSized = TRUE;
        return;
    }
    if (ownerSized) SizeOwner(hwnd, FALSE);
    ownerSized = FALSE;
    if (format == CF_TEXT || format == CF_OEMTEXT)
        ReadText(hwnd, (UINT)format);
    else {
        text[0] = '\0';
        textLines = 0;
    }
    SetScrollRange(hwnd, SB_HORZ, 0, 0, TRUE);
    SetTextBar(hwnd);
}

static void FillDisplayMenu(HWND hwnd) {
    HMENU menu = GetSubMenu(GetMenu(hwnd), DISPLAYMENU);
    char name[MAXNAME];
    UINT format;
    INT i;

    for (i = GetMenuItemCount(menu) - 1; i > 0; i--)
        DeleteMenu(menu, i, MF_BYPOSITION);
    formatCount = 0;
    if (!OpenClipboard(hwnd)) return;
    for (format = EnumClipboardFormats(0); format && formatCount < MAXFORMATS;
         format = EnumClipboardFormats(format)) {
        if (formatCount == 0) AppendMenu(menu, MF_SEPARATOR, 0, (LPCSTR)NULL);
        GetFormatName(format, name, sizeof name);
        formats[formatCount] = format;
        AppendMenu(menu, MF_STRING, IDM_FORMATS + formatCount, name);
        formatCount++;
    }
    CloseClipboard();
}

static void CheckDisplayMenu(HMENU menu) {
    INT i;
    CheckMenuItem(menu, IDM_AUTO, MF_BYCOMMAND | (chosen ? MF_UNCHECKED : MF_CHECKED));
    for (i = 0; i < formatCount; i++)
        CheckMenuItem(menu, IDM_FORMATS + i,
                      MF_BYCOMMAND | (chosen == formats[i] ? MF_CHECKED : MF_UNCHECKED));
}

static void PaintByOwner(HWND hwnd, PAINTSTRUCT* ps) {
    HWND owner = GetClipboardOwner();
    HGLOBAL block;

    if (!owner) return;
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(PAINTSTRUCT));
    if (!block) return;
    *FarPtr<PAINTSTRUCT>(GlobalLock(block)) = *ps;
    GlobalUnlock(block);
    SendMessage(owner, WM_PAINTCLIPBOARD, (WPARAM)hwnd, MAKELONG(block, 0));
    GlobalFree(block);
}

// The text from its first line in view, a line at a time, cut at the right edge.
static void PaintText(HWND hwnd, HDC hdc) {
    LPCSTR line = text, end;
    INT n, y = 2, height = LineHeight(hwnd);
    RECT rc, row;

    GetClientRect(hwnd, &rc);
    for (n = 0; *line && y < rc.bottom; n++) {
        for (end = line; *end && *end != '\r' && *end != '\n';)
            end++;
        if (n >= textTop) {
            SetRect(&row, 4, y, rc.right, y + height);
            DrawText(hdc, line, (INT)(end - line), &row,
                     DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
            y += height;
        }
        if (*end == '\r') end++;
        if (*end == '\n') end++;
        line = end;
    }
}

static void PaintNote(HWND hwnd, HDC hdc, INT format) {
    char name[MAXNAME], note[MAXNAME + 80];
    RECT rc;

    if (format == -1)
        lstrcpy(note, "The clipboard holds no text; its formats are in the Display menu.");
    else {
        GetFormatName((UINT)format, name, sizeof name);
        wsprintf(note, "Clipboard Viewer cannot display the %s format.", (LPSTR)name);
    }
    GetClientRect(hwnd, &rc);
    DrawText(hdc, note, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

static void DeleteContents(HWND hwnd) {
    if (MessageBox(hwnd, "Clear the contents of the Clipboard?", "Clear Clipboard",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (OpenClipboard(hwnd)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Clipboard Viewer shows what the clipboard holds.", "About Clipboard Viewer",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ClipViewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc;
    INT format;

    switch (message) {
    case WM_CREATE: hwndNext = SetClipboardViewer(hwnd); return 0;

    case WM_DRAWCLIPBOARD:
        if (hwndNext) SendMessage(hwndNext, message, wParam, lParam);
        // New contents: whatever owner was told of the client area, its data is gone.
        ownerSized = FALSE;
        FillDisplayMenu(hwnd);
        FollowShownFormat(hwnd);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_CHANGECBCHAIN:
        if ((HWND)wParam == hwndNext)
            hwndNext = LOWORD(lParam);
        else if (hwndNext)
            SendMessage(hwndNext, message, wParam, lParam);
        return 0;

    case WM_INITMENUPOPUP:
        if (HIWORD(lParam)) break;
        EnableMenuItem((HMENU)wParam, IDM_DELETE, CountClipboardFormats() ? MF_ENABLED : MF_GRAYED);
        CheckDisplayMenu((HMENU)wParam);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_EXIT: DestroyWindow(hwnd); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        case IDM_DELETE: DeleteContents(hwnd); return 0;
        case IDM_AUTO:
            chosen = 0;
            FollowShownFormat(hwnd);
            InvalidateRect(hwnd, NULL, TRUE);
            return 0;
        }
        if (wParam >= IDM_FORMATS && wParam < IDM_FORMATS + (UINT)formatCount) {
            chosen = formats[wParam - IDM_FORMATS];
            FollowShownFormat(hwnd);
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_SIZE:
        if (ownerSized)
            SizeOwner(hwnd, TRUE);
        else
            SetTextBar(hwnd);
        return 0;

    case WM_VSCROLL:
    case WM_HSCROLL:
        if (ShownFormat() != CF_OWNERDISPLAY) {
            if (message == WM_VSCROLL) ScrollText(hwnd, wParam, LOWORD(lParam));
            return 0;
        }
        if (!GetClipboardOwner()) break;
        SendMessage(GetClipboardOwner(), message == WM_VSCROLL ? WM_VSCROLLCLIPBOARD : WM_HSCROLLCLIPBOARD,
                    (WPARAM)hwnd, MAKELONG(wParam, LOWORD(lParam)));
        return 0;

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        format = ShownFormat();
        if (format == CF_OWNERDISPLAY)
            PaintByOwner(hwnd, &ps);
        else if (format == CF_TEXT || format == CF_OEMTEXT)
            PaintText(hwnd, hdc);
        else if (format != 0)
            PaintNote(hwnd, hdc, format);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        if (ownerSized) SizeOwner(hwnd, FALSE);
        ChangeClipboardChain(hwnd, hwndNext);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    HACCEL accel;
    MSG msg;

    (void)lpCmdLine;
    hInst = hInstance;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ClipViewWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = "ClipViewMenu";
        wc.lpszClassName = "ClipViewWindow";
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow("ClipViewWindow", "Clipboard Viewer", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                        CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, 0, 0, hInstance, 0L);
    if (!hwnd) return 1;
    accel = LoadAccelerators(hInstance, "ClipViewKeys");
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        if (TranslateAccelerator(hwnd, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
