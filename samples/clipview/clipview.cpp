// CLIPVIEW: a clipboard viewer. Its window joins the viewer chain when it is made and leaves it when it
// goes, passing WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on to the viewer after it. It shows the
// clipboard's text, a line at a time under its vertical scroll bar, lists every format on the clipboard in
// its Display menu, and shows owner-display data by having the clipboard's owner paint it in the client area,
// size it and scroll it. The records the owner is handed (PAINTSTRUCT, RECT) are in shared global memory,
// passed by handle. File Save As writes the clipboard's formats to a clipboard file (*.CLP, clpfile.h)
// and File Open puts a file's formats back on the clipboard, once the user agrees to clear it.
#include <windows.h>

#include <commdlg.h>

#include "samples/clipview/clipview.h"
#include "samples/clipview/clpfile.h"

#define MAXTEXT 8192
#define MAXNAME 64
#define DISPLAYMENU 2 // the Display menu's place in the menu bar
#define MAXPATH 128
#define CHUNK 32768U // the most one _lread or _lwrite moves here

static HINSTANCE hInst;
static HWND hwndNext;            // the viewer after this one in the chain
static UINT chosen;              // the format picked in the Display menu; 0 for Auto
static UINT formats[MAXFORMATS]; // the Display menu's formats, in the clipboard's order
static INT formatCount;
static BOOL ownerSized;             // the owner was told the client area it paints in
static char text[MAXTEXT];          // the text shown, read when the clipboard or the choice changes
static INT textLines, textTop;      // its lines, and the first one in view
static BYTE fileData[CLP_FILE_MAX]; // a clipboard file being read or written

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

static void Complain(HWND hwnd, LPCSTR format, LPCSTR name) {
    char message[MAXPATH + 80];
    wsprintf(message, format, name);
    MessageBox(hwnd, message, "Clipboard Viewer", MB_OK | MB_ICONEXCLAMATION);
}

// The Open or Save As dialog; the chosen path in `path`.
static BOOL AskFileName(HWND hwnd, BOOL saving, LPSTR path) {
    static const char filter[] = "Clipboard Files (*.CLP)\0*.clp\0All Files (*.*)\0*.*\0";
    OPENFILENAME ofn;
    HGLOBAL block;
    FarPtr<char> buffers;
    BOOL chosen;
    UINT i;

    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof filter + 2 * MAXPATH + 4);
    if (!block) return FALSE;
    buffers = GlobalLock(block);
    for (i = 0; i < sizeof filter; i++)
        buffers[i] = filter[i];
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof(OPENFILENAME);
    ofn.hwndOwner = hwnd;
    ofn.lpstrFilter = buffers.value();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffers.addBytes(sizeof filter).value();
    ofn.nMaxFile = MAXPATH;
    ofn.lpstrDefExt = buffers.addBytes(sizeof filter + MAXPATH).value();
    lstrcpy(buffers + sizeof filter + MAXPATH, "clp");
    ofn.Flags = saving ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST
                       : OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    chosen = saving ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (chosen) lstrcpyn(path, buffers + sizeof filter, MAXPATH);
    GlobalUnlock(block);
    GlobalFree(block);
    return chosen;
}

// The clipboard's formats that a file keeps, into fileData; the file's length, 0 when none is kept.
// Those too long for a file are left out and counted in *skipped.
static DWORD BuildClipFile(HWND hwnd, INT* skipped) {
    CLPWRITER writer;
    char name[MAXNAME];
    UINT format;
    HANDLE data;
    FarPtr<BYTE> p;
    BYTE* room;
    DWORD size, i;

    *skipped = 0;
    BeginClipFile(&writer, fileData, sizeof fileData);
    if (!OpenClipboard(hwnd)) return 0;
    for (format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        if (!ClipFormatKept(format) || !(data = GetClipboardData(format))) continue;
        GetFormatName(format, name, sizeof name);
        size = GlobalSize(data);
        if (!(p = GlobalLock(data))) continue;
        if ((room = AddClipFormat(&writer, format, name, size)) != NULL)
            for (i = 0; i < size; i++)
                room[i] = p[i];
        else
            (*skipped)++;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return EndClipFile(&writer);
}

static void SaveClipFile(HWND hwnd) {
    char path[MAXPATH];
    DWORD length, at;
    UINT n;
    INT skipped;
    HFILE file;

    length = BuildClipFile(hwnd, &skipped);
    if (!length) {
        MessageBox(hwnd, "The clipboard holds no format that can be saved.", "Clipboard Viewer",
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!AskFileName(hwnd, TRUE, path)) return;
    if ((file = _lcreat(path, 0)) == HFILE_ERROR) {
        Complain(hwnd, "Cannot create the file %s.", path);
        return;
    }
    for (at = 0; at < length; at += n) {
        n = length - at > CHUNK ? CHUNK : (UINT)(length - at);
        if (_lwrite(file, fileData + at, n) != n) break;
    }
    _lclose(file);
    if (at < length)
        Complain(hwnd, "Cannot write the whole of the file %s; the disk may be full.", path);
    else if (skipped)
        Complain(hwnd, "Some formats are too large for a clipboard file and were left out of %s.", path);
}

// The file's bytes into fileData; its length, or -1 (after a box) when it cannot be read or is too long.
static LONG ReadWholeFile(HWND hwnd, LPCSTR path) {
    HFILE file = _lopen(path, OF_READ);
    LONG size, at;
    UINT n;

    if (file == HFILE_ERROR) {
        Complain(hwnd, "Cannot open the file %s.", path);
        return -1;
    }
    size = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    if (size < 0 || size > CLP_FILE_MAX) {
        _lclose(file);
        Complain(hwnd, "%s is not a valid clipboard file.", path);
        return -1;
    }
    for (at = 0; at < size; at += n) {
        n = size - at > (LONG)CHUNK ? CHUNK : (UINT)(size - at);
        if (_lread(file, fileData + at, n) != n) break;
    }
    _lclose(file);
    if (at < size) {
        Complain(hwnd, "Cannot read the file %s.", path);
        return -1;
    }
    return size;
}

// A file's formats on the clipboard in place of what it holds, once the user agrees. A registered
// format is registered again by its name, as its id belongs to the session that saved it.
static void OpenClipFile(HWND hwnd) {
    static CLPDIR dir;
    char path[MAXPATH];
    LONG length;
    HGLOBAL block;
    FarPtr<BYTE> p;
    CLPENTRY* e;
    UINT format;
    DWORD i;
    INT n;

    if (!AskFileName(hwnd, FALSE, path) || (length = ReadWholeFile(hwnd, path)) < 0) return;
    if (!ReadClipFile(fileData, (DWORD)length, &dir)) {
        Complain(hwnd, "%s is not a valid clipboard file.", path);
        return;
    }
    if (CountClipboardFormats() && MessageBox(hwnd, "Clear the contents of the Clipboard?", "Clear Clipboard",
                                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!OpenClipboard(hwnd)) return;
    EmptyClipboard();
    for (n = 0; n < dir.count; n++) {
        e = &dir.entries[n];
        format = e->id >= CLP_FIRST_REGISTERED ? RegisterClipboardFormat(e->name) : e->id;
        if (!format || !(block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, e->size ? e->size : 1))) continue;
        p = GlobalLock(block);
        for (i = 0; i < e->size; i++)
            p[i] = fileData[e->offset + i];
        GlobalUnlock(block);
        if (!SetClipboardData(format, block)) GlobalFree(block);
    }
    CloseClipboard();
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
        EnableMenuItem((HMENU)wParam, IDM_SAVEAS, CountClipboardFormats() ? MF_ENABLED : MF_GRAYED);
        CheckDisplayMenu((HMENU)wParam);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_OPEN: OpenClipFile(hwnd); return 0;
        case IDM_SAVEAS: SaveClipFile(hwnd); return 0;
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
