// EDITOR: a text editor. A multi-line edit control fills the client area; File opens and saves text
// files through the common file dialogs and prints them through the Print and Print Setup dialogs, Edit works
// the edit control and the clipboard, Search finds text with a modeless Find dialog, and F1 shows the topic
// of the window or menu item at hand through CUEHOOK. Its copy puts CF_TEXT on the clipboard at once, and
// leaves "Editor Source" (where the text came from, then the text) and owner-display data to be rendered or
// painted when they are asked for.
#include <windows.h>

#include <commdlg.h>

#include "cuehook/cuehook.h"
#include "samples/editor/editor.h"

#define MAXTEXT 32000 // what the edit control holds
#define MAXPATH 128
#define MAXFIND 64
#define HELP_FILE ".\\HELP\\EDITOR.HLP"
#define UNTITLED "(Untitled)"
#define SOURCE_FORMAT "Editor Source"
#define OWNER_FORMAT_NAME "Editor Text"

static HINSTANCE hInst;
static HWND hwndMain, hwndEdit, hwndFind;
static char filePath[MAXPATH]; // the file's full path; "" while untitled
static char fileTitle[MAXPATH];
static char text[MAXTEXT + 1];   // the edit control's text, read when needed
static char copied[MAXTEXT + 1]; // the last copy, while this program owns the clipboard
static char copiedFrom[MAXPATH];
static char findText[MAXFIND];
static BOOL matchCase;
static UINT sourceFormat;
static BOOL helpRegistered;
static INT viewerTop, viewerLines;  // the first line owner display shows, and how many fit
static HGLOBAL hDevMode, hDevNames; // the printer and settings Print Setup chose, kept for the next time
static HWND hwndPrinting;           // the Printing box while a document prints
static BOOL userAbort;              // its Cancel was pressed

struct MenuHelp {
    UINT item;
    DWORD context;
};
static const MenuHelp menuHelp[] = {
    {IDM_NEW, HELP_FILE_TOPIC},        {IDM_OPEN, HELP_FILE_TOPIC},
    {IDM_SAVE, HELP_FILE_TOPIC},       {IDM_SAVEAS, HELP_FILE_TOPIC},
    {IDM_EXIT, HELP_FILE_TOPIC},       {IDM_PRINT, HELP_FILE_TOPIC},
    {IDM_PRINTSETUP, HELP_FILE_TOPIC}, {IDM_UNDO, HELP_EDIT_TOPIC},
    {IDM_CUT, HELP_CLIPBOARD_TOPIC},   {IDM_COPY, HELP_CLIPBOARD_TOPIC},
    {IDM_PASTE, HELP_CLIPBOARD_TOPIC}, {IDM_DELETE, HELP_EDIT_TOPIC},
    {IDM_SELECTALL, HELP_EDIT_TOPIC},  {IDM_FIND, HELP_SEARCH_TOPIC},
    {IDM_FINDNEXT, HELP_SEARCH_TOPIC}, {IDM_HELPCONTENTS, HELP_CONTENTS_TOPIC},
    {IDM_ABOUT, HELP_CONTENTS_TOPIC},
};

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

static void SetCaption() {
    char caption[MAXPATH + 16];
    wsprintf(caption, "Editor - %s", (LPSTR)(filePath[0] ? fileTitle : UNTITLED));
    SetWindowText(hwndMain, caption);
}

static void Complain(LPCSTR format, LPCSTR name) {
    char message[MAXPATH + 80];
    wsprintf(message, format, name);
    MessageBox(hwndMain, message, "Editor", MB_OK | MB_ICONEXCLAMATION);
}

// The name part of a full path.
static LPCSTR NameOf(LPCSTR path) {
    LPCSTR name = path;
    for (; *path; path++)
        if (*path == '\\' || *path == ':') name = path + 1;
    return name;
}

// The title names the file; the path is kept whole, as the current directory may change.
static void SetFile(LPCSTR path) {
    OFSTRUCT of;
    if (OpenFile(path, &of, OF_PARSE) != HFILE_ERROR)
        lstrcpyn(filePath, of.szPathName, sizeof filePath);
    else
        lstrcpyn(filePath, path, sizeof filePath);
    lstrcpyn(fileTitle, NameOf(filePath), sizeof fileTitle);
    AnsiUpper(fileTitle);
    SetCaption();
}

static BOOL ReadFile(LPCSTR path) {
    HFILE file = _lopen(path, OF_READ);
    LONG size;
    UINT got;

    if (file == HFILE_ERROR) {
        Complain("Cannot open the file %s.", path);
        return FALSE;
    }
    size = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    if (size > MAXTEXT) {
        _lclose(file);
        Complain("The file %s is too large for Editor.", path);
        return FALSE;
    }
    got = _lread(file, text, (UINT)size);
    _lclose(file);
    if (got != (UINT)size) {
        Complain("Cannot read the file %s.", path);
        return FALSE;
    }
    text[got] = '\0';
    SetWindowText(hwndEdit, text);
    SendMessage(hwndEdit, EM_SETMODIFY, FALSE, 0);
    SetFile(path);
    return TRUE;
}

static BOOL WriteFile(LPCSTR path) {
    HFILE file = _lcreat(path, 0);
    INT length;
    UINT written;

    if (file == HFILE_ERROR) {
        Complain("Cannot create the file %s.", path);
        return FALSE;
    }
    length = GetWindowText(hwndEdit, text, sizeof text);
    written = _lwrite(file, text, (UINT)length);
    _lclose(file);
    if (written != (UINT)length) {
        Complain("Cannot write the whole of the file %s; the disk may be full.", path);
        return FALSE;
    }
    SendMessage(hwndEdit, EM_SETMODIFY, FALSE, 0);
    SetFile(path);
    return TRUE;
}

// The Open or Save As dialog; the chosen path in `path`.
static BOOL AskFileName(BOOL saving, LPSTR path) {
    static const char filter[] = "Text Files (*.TXT)\0*.txt\0All Files (*.*)\0*.*\0";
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
    if (saving) lstrcpy(buffers + sizeof filter, filePath[0] ? fileTitle : "");
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof(OPENFILENAME);
    ofn.hwndOwner = hwndMain;
    ofn.lpstrFilter = buffers.value();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffers.addBytes(sizeof filter).value();
    ofn.nMaxFile = MAXPATH;
    ofn.lpstrDefExt = buffers.addBytes(sizeof filter + MAXPATH).value();
    lstrcpy(buffers + sizeof filter + MAXPATH, "txt");
    ofn.Flags = saving ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST
                       : OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    chosen = saving ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (chosen) lstrcpyn(path, buffers + sizeof filter, MAXPATH);
    GlobalUnlock(block);
    GlobalFree(block);
    return chosen;
}

static BOOL SaveAs() {
    char path[MAXPATH];
    return AskFileName(TRUE, path) && WriteFile(path);
}

static BOOL Save() {
    return filePath[0] ? WriteFile(filePath) : SaveAs();
}

// TRUE when the text may go: saved, unchanged, or the user lets the changes go.
static BOOL QuerySave() {
    char message[MAXPATH + 80];
    if (!SendMessage(hwndEdit, EM_GETMODIFY, 0, 0)) return TRUE;
    wsprintf(message, "The text in the %s file has changed.\n\nDo you want to save the changes?",
             (LPSTR)(filePath[0] ? fileTitle : UNTITLED));
    switch (MessageBox(hwndMain, message, "Editor", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return Save();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

static void NewFile() {
    SetWindowText(hwndEdit, "");
    SendMessage(hwndEdit, EM_SETMODIFY, FALSE, 0);
    filePath[0] = '\0';
    SetCaption();
}

static void OpenFile() {
    char path[MAXPATH];
    if (AskFileName(FALSE, path)) ReadFile(path);
}

// The file the command line names: a name without an extension is a .TXT file, and one that does not
// exist yet may be made new under that name.
static void OpenCommandLine(LPCSTR lpCmdLine) {
    char path[MAXPATH], message[MAXPATH + 80];
    OFSTRUCT of;
    LPCSTR name;
    INT n = 0;

    while (*lpCmdLine == ' ')
        lpCmdLine++;
    while (lpCmdLine[n] && lpCmdLine[n] != ' ' && n < MAXPATH - 5) {
        path[n] = lpCmdLine[n];
        n++;
    }
    path[n] = '\0';
    if (!n) return;
    for (name = NameOf(path); *name && *name != '.'; name++)
        ;
    if (!*name) lstrcat(path, ".TXT");
    if (OpenFile(path, &of, OF_EXIST) != HFILE_ERROR) {
        ReadFile(path);
        return;
    }
    wsprintf(message, "Cannot find the %s file.\n\nDo you want to create a new file?", (LPSTR)path);
    if (MessageBox(hwndMain, message, "Editor", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) SetFile(path);
}

static BOOL HasSelection() {
    DWORD sel = SendMessage(hwndEdit, EM_GETSEL, 0, 0);
    return LOWORD(sel) != HIWORD(sel);
}

static HGLOBAL TextBlock(LPCSTR first, LPCSTR second) {
    INT firstLength = lstrlen(first), secondLength = second ? lstrlen(second) : 0;
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, firstLength + 1 + (second ? secondLength + 1 : 0));
    FarPtr<char> p;
    if (!block) return 0;
    p = GlobalLock(block);
    lstrcpy(p, first);
    if (second) lstrcpy(p + firstLength + 1, second);
    GlobalUnlock(block);
    return block;
}

// The selection on the clipboard: CF_TEXT now, the source and owner display when asked for.
static BOOL Copy() {
    DWORD sel = SendMessage(hwndEdit, EM_GETSEL, 0, 0);
    UINT start = LOWORD(sel), end = HIWORD(sel);
    HGLOBAL block;

    if (start == end) return FALSE;
    if (!OpenClipboard(hwndMain)) return FALSE;
    // Emptying tells the owner, this program too, that its data goes: the new copy is taken after it.
    EmptyClipboard();
    GetWindowText(hwndEdit, text, sizeof text);
    lstrcpyn(copied, text + start, end - start + 1);
    lstrcpy(copiedFrom, filePath[0] ? filePath : UNTITLED);
    block = TextBlock(copied, NULL);
    if (block) {
        SetClipboardData(CF_TEXT, block);
        SetClipboardData(sourceFormat, 0);
        SetClipboardData(CF_OWNERDISPLAY, 0);
    }
    CloseClipboard();
    return block != 0;
}

// Pastes its own format where there is one, so that an editor's copy is asked for it.
static void Paste() {
    UINT wanted[2];
    HANDLE data;
    HGLOBAL scratch;
    FarPtr<char> p;
    DWORD size, i;
    INT n;

    wanted[0] = sourceFormat;
    wanted[1] = CF_TEXT;
    if (GetPriorityClipboardFormat(wanted, 2) != (INT)sourceFormat) {
        SendMessage(hwndEdit, WM_PASTE, 0, 0);
        return;
    }
    if (!OpenClipboard(hwndMain)) return;
    data = GetClipboardData(sourceFormat);
    if (data && (p = GlobalLock(data))) {
        size = GlobalSize(data);
        if (size > MAXTEXT) size = MAXTEXT;
        for (i = 0; i < size; i++)
            text[i] = p[i];
        text[size] = '\0';
        GlobalUnlock(data);
        n = lstrlen(text) + 1; // the text follows the name of its source
        if ((DWORD)n < size && (scratch = TextBlock(text + n, NULL)) != 0) {
            SendMessage(hwndEdit, EM_REPLACESEL, 0, (LPARAM)GlobalLock(scratch).value());
            GlobalUnlock(scratch);
            GlobalFree(scratch);
        }
    }
    CloseClipboard();
}

static BOOL FindNext() {
    INT length, from, i, n = lstrlen(findText);
    DWORD sel;
    char name[MAXFIND + 8];

    if (!n) return FALSE;
    length = GetWindowText(hwndEdit, text, sizeof text);
    sel = SendMessage(hwndEdit, EM_GETSEL, 0, 0);
    from = HIWORD(sel);
    for (i = from; i + n <= length; i++) {
        char saved = text[i + n];
        INT same;
        text[i + n] = '\0';
        same = matchCase ? lstrcmp(text + i, findText) : lstrcmpi(text + i, findText);
        text[i + n] = saved;
        if (same == 0) {
            SendMessage(hwndEdit, EM_SETSEL, 0, MAKELONG(i, i + n));
            return TRUE;
        }
    }
    wsprintf(name, "\"%s\"", (LPSTR)findText);
    Complain("Cannot find %s.", name);
    return FALSE;
}

// ---- Printing ----

// TRUE when the default printer can be opened: Print and Print Setup are greyed otherwise.
static BOOL HavePrinter() {
    char entry[80];
    LPSTR device = entry, driver, port;
    HDC ic;

    if (!GetDefaultPrinterEntry(entry, sizeof entry)) return FALSE;
    for (driver = entry; *driver && *driver != ','; driver++)
        ;
    if (!*driver) return FALSE;
    *driver++ = '\0';
    for (port = driver; *port && *port != ','; port++)
        ;
    if (!*port) return FALSE;
    *port++ = '\0';
    ic = CreateIC(driver, device, port, NULL);
    if (!ic) return FALSE;
    DeleteDC(ic);
    return TRUE;
}

BOOL CALLBACK PrintingDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam == IDCANCEL) {
            userAbort = TRUE;
            // The main window comes back at once; the job ends when the abort procedure next runs.
            EnableWindow(hwndMain, TRUE);
            DestroyWindow(hDlg);
            hwndPrinting = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// Between pages: the Printing box and every other window keep working while the job prints.
BOOL CALLBACK PrintAbortProc(HDC, INT) {
    MSG msg;
    while (!userAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (hwndPrinting && IsDialogMessage(hwndPrinting, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return !userAbort;
}

// The printer the record names, for the Printing box: "Page Printer on LPT1:".
static void PrinterName(HGLOBAL names, LPSTR out, INT size) {
    FarPtr<void> block;
    FarPtr<char> base;
    DEVNAMES dn;
    char device[40], port[20];

    out[0] = '\0';
    if (!names) return;
    block = GlobalLock(names);
    base = block;
    dn = FarPtr<DEVNAMES>(block).read();
    lstrcpyn(device, base + dn.wDeviceOffset, sizeof device);
    lstrcpyn(port, base + dn.wOutputOffset, sizeof port);
    GlobalUnlock(names);
    wsprintf(out, "%s on %s", (LPSTR)device, (LPSTR)port);
    out[size - 1] = '\0';
}

// Prints `length` characters of `text` on hdc: a line of the text for each line of the page, half
// an inch in from the edges, as many lines a page as fit at the font's height. Only pages first to
// last are sent to the printer. The first error ends the job; SP_APPABORT after Cancel.
static INT PrintText(HDC hdc, LPCSTR text, INT length, UINT first, UINT last) {
    TEXTMETRIC tm;
    INT margin = GetDeviceCaps(hdc, LOGPIXELSY) / 2;
    INT lineHeight, linesPerPage, row = 0, start = 0, end, result = 1;
    UINT page = 1;
    BOOL printing;

    GetTextMetrics(hdc, &tm);
    lineHeight = tm.tmHeight + tm.tmExternalLeading;
    linesPerPage = (GetDeviceCaps(hdc, VERTRES) - 2 * margin) / lineHeight;
    if (linesPerPage < 1) linesPerPage = 1;
    while (start < length && page <= last && result > 0) {
        for (end = start; end < length && text[end] != '\r' && text[end] != '\n'; end++)
            ;
        printing = page >= first;
        if (printing && row == 0) result = StartPage(hdc);
        if (printing && result > 0 && end > start)
            TextOut(hdc, margin, margin + row * lineHeight, text + start, end - start);
        // The line ends at CR LF, as the edit control keeps it, or at a lone CR or LF.
        if (end < length && text[end] == '\r') end++;
        if (end < length && text[end] == '\n') end++;
        start = end;
        if (++row == linesPerPage || start >= length) {
            if (printing && result > 0) result = EndPage(hdc);
            row = 0;
            page++;
        }
    }
    return result;
}

static void PrintFile() {
    PRINTDLG pd;
    DOCINFO info;
    HGLOBAL block;
    LPFARSTR name;
    char status[MAXPATH + 16], device[64];
    DWORD selection = SendMessage(hwndEdit, EM_GETSEL, 0, 0);
    INT length, result;
    LPCSTR from;

    memset(&pd, 0, sizeof pd);
    pd.lStructSize = sizeof(PRINTDLG);
    pd.hwndOwner = hwndMain;
    pd.hDevMode = hDevMode;
    pd.hDevNames = hDevNames;
    pd.Flags = PD_RETURNDC | (LOWORD(selection) == HIWORD(selection) ? PD_NOSELECTION : 0);
    pd.nFromPage = 1;
    pd.nToPage = 1;
    pd.nMinPage = 1;
    pd.nMaxPage = 0xFFFF;
    pd.nCopies = 1;
    if (!PrintDlg(&pd)) {
        if (CommDlgExtendedError())
            MessageBox(hwndMain, "The printer cannot be used.", "Editor", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    hDevMode = pd.hDevMode;
    hDevNames = pd.hDevNames;

    length = GetWindowText(hwndEdit, text, sizeof text);
    from = text;
    if (pd.Flags & PD_SELECTION) {
        from = text + LOWORD(selection);
        length = HIWORD(selection) - LOWORD(selection);
    }
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, MAXPATH + 16);
    name = GlobalLock(block);
    wsprintf(status, "Editor - %s", (LPSTR)(filePath[0] ? fileTitle : UNTITLED));
    lstrcpyn(name, status, 32);
    info.cbSize = sizeof info;
    info.lpszDocName = name.value();
    info.lpszOutput = 0;

    userAbort = FALSE;
    EnableWindow(hwndMain, FALSE);
    hwndPrinting = CreateDialog(hInst, "Printing", hwndMain, PrintingDlgProc);
    wsprintf(status, "Printing %s", (LPSTR)(filePath[0] ? fileTitle : UNTITLED));
    SetDlgItemText(hwndPrinting, IDC_PRINTINGFILE, status);
    PrinterName(hDevNames, device, sizeof device);
    SetDlgItemText(hwndPrinting, IDC_PRINTINGDEVICE, device);
    SetAbortProc(pd.hDC, PrintAbortProc);

    result = StartDoc(pd.hDC, &info);
    while (result > 0 && pd.nCopies-- > 0)
        result = PrintText(pd.hDC, from, length, (pd.Flags & PD_PAGENUMS) ? pd.nFromPage : 1,
                           (pd.Flags & PD_PAGENUMS) ? pd.nToPage : 0xFFFF);
    if (result > 0)
        result = EndDoc(pd.hDC);
    else if (result != SP_APPABORT)
        AbortDoc(pd.hDC);

    if (!userAbort) {
        EnableWindow(hwndMain, TRUE);
        DestroyWindow(hwndPrinting);
        hwndPrinting = 0;
    }
    DeleteDC(pd.hDC);
    GlobalUnlock(block);
    GlobalFree(block);
    if (result < 0 && !userAbort) Complain("Cannot print %s.", filePath[0] ? fileTitle : UNTITLED);
}

static void PrintSetup() {
    PRINTDLG pd;

    memset(&pd, 0, sizeof pd);
    pd.lStructSize = sizeof(PRINTDLG);
    pd.hwndOwner = hwndMain;
    pd.hDevMode = hDevMode;
    pd.hDevNames = hDevNames;
    pd.Flags = PD_PRINTSETUP;
    if (PrintDlg(&pd)) {
        hDevMode = pd.hDevMode;
        hDevNames = pd.hDevNames;
    }
}

BOOL CALLBACK FindDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(hDlg, IDC_FINDTEXT, findText);
        CheckDlgButton(hDlg, IDC_MATCHCASE, matchCase);
        if (helpRegistered) SETWINDOWHELP(hDlg, HELP_FIND_TOPIC);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            GetDlgItemText(hDlg, IDC_FINDTEXT, findText, sizeof findText);
            matchCase = IsDlgButtonChecked(hDlg, IDC_MATCHCASE);
            FindNext();
            return TRUE;
        case IDCANCEL:
            DestroyWindow(hDlg);
            hwndFind = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

static void InitEditMenu(HMENU menu) {
    BOOL selected = HasSelection();
    UINT selection = selected ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu, IDM_UNDO, SendMessage(hwndEdit, EM_CANUNDO, 0, 0) ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, IDM_CUT, selection);
    EnableMenuItem(menu, IDM_COPY, selection);
    EnableMenuItem(menu, IDM_DELETE, selection);
    EnableMenuItem(menu, IDM_PASTE,
                   IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(sourceFormat)
                       ? MF_ENABLED
                       : MF_GRAYED);
    EnableMenuItem(menu, IDM_SELECTALL, GetWindowTextLength(hwndEdit) ? MF_ENABLED : MF_GRAYED);
}

// ---- owner display: the copy drawn in a viewer's client area, from the line its scroll bar says
static void PaintCopy(HWND viewer, HGLOBAL psBlock) {
    FarPtr<PAINTSTRUCT> p = GlobalLock(psBlock);
    PAINTSTRUCT ps;
    TEXTMETRIC tm;
    RECT rc;
    LPCSTR line;
    INT y, lineNo;
    char heading[MAXPATH + 16];

    if (!p) return;
    ps = *p;
    GlobalUnlock(psBlock);
    GetClientRect(viewer, &rc);
    GetTextMetrics(ps.hdc, &tm);
    SetBkMode(ps.hdc, TRANSPARENT);
    wsprintf(heading, "From %s", (LPSTR)copiedFrom);
    SetTextColor(ps.hdc, RGB(0, 0, 128));
    TextOut(ps.hdc, 4, 2, heading, lstrlen(heading));
    MoveTo(ps.hdc, 0, tm.tmHeight + 4);
    LineTo(ps.hdc, rc.right, tm.tmHeight + 4);
    SetTextColor(ps.hdc, RGB(0, 0, 0));
    y = tm.tmHeight + 6;
    for (line = copied, lineNo = 0; *line && y < rc.bottom; lineNo++) {
        LPCSTR end = line;
        while (*end && *end != '\r' && *end != '\n')
            end++;
        if (lineNo >= viewerTop) {
            TextOut(ps.hdc, 4, y, line, (INT)(end - line));
            y += tm.tmHeight;
        }
        if (*end == '\r') end++;
        if (*end == '\n') end++;
        line = end;
    }
}

static INT CopiedLines() {
    INT lines = 1;
    LPCSTR p;
    for (p = copied; *p; p++)
        if (*p == '\n') lines++;
    return lines;
}

static void SizeCopy(HWND viewer, HGLOBAL rectBlock) {
    FarPtr<RECT> p = GlobalLock(rectBlock);
    RECT rc;
    HDC hdc;
    TEXTMETRIC tm;

    if (!p) return;
    rc = *p;
    GlobalUnlock(rectBlock);
    if (IsRectEmpty(&rc)) return; // the viewer shows something else now
    hdc = GetDC(viewer);
    GetTextMetrics(hdc, &tm);
    ReleaseDC(viewer, hdc);
    viewerLines = (rc.bottom - rc.top) / tm.tmHeight - 1;
    if (viewerLines < 1) viewerLines = 1;
    viewerTop = 0;
    SetScrollRange(viewer, SB_HORZ, 0, 0, TRUE); // lines are drawn whole from the left edge
    SetScrollRange(viewer, SB_VERT, 0, CopiedLines() > viewerLines ? CopiedLines() - 1 : 0, FALSE);
    SetScrollPos(viewer, SB_VERT, 0, TRUE);
}

static void ScrollCopy(HWND viewer, WORD code, WORD position) {
    INT top = viewerTop, last = CopiedLines() - 1;
    switch (code) {
    case SB_LINEUP: top--; break;
    case SB_LINEDOWN: top++; break;
    case SB_PAGEUP: top -= viewerLines; break;
    case SB_PAGEDOWN: top += viewerLines; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = last; break;
    case SB_THUMBPOSITION: top = (INT)position; break;
    default: return;
    }
    if (top > last) top = last;
    if (top < 0) top = 0;
    if (top == viewerTop) return;
    viewerTop = top;
    SetScrollPos(viewer, SB_VERT, top, TRUE);
    InvalidateRect(viewer, NULL, TRUE);
}

static void RenderSource() {
    HGLOBAL block = TextBlock(copiedFrom, copied);
    if (block) SetClipboardData(sourceFormat, block);
}

static void RegisterHelp() {
    UINT i;
    if (SETHELPFILE(HELP_FILE) != 0) return; // no help file: F1 does nothing
    helpRegistered = TRUE;
    SETDEFAULTHELP(HELP_CONTENTS_TOPIC);
    SETWINDOWHELP(hwndEdit, HELP_TYPING_TOPIC);
    for (i = 0; i < COUNT(menuHelp); i++)
        SETMENUHELP(hwndMain, menuHelp[i].item, menuHelp[i].context);
}

LRESULT CALLBACK EditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        hwndEdit = CreateWindow("edit", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_LEFT | ES_MULTILINE |
                                    ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                                0, 0, 0, 0, hwnd, IDC_EDIT, hInst, 0L);
        if (!hwndEdit) return -1;
        SendMessage(hwndEdit, EM_LIMITTEXT, MAXTEXT, 0);
        return 0;

    case WM_SETFOCUS: SetFocus(hwndEdit); return 0;

    case WM_SIZE: MoveWindow(hwndEdit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;

    case WM_INITMENUPOPUP:
        if (HIWORD(lParam)) break;
        if (LOWORD(lParam) == 0) {
            UINT state = HavePrinter() ? MF_ENABLED : MF_GRAYED;
            EnableMenuItem((HMENU)wParam, IDM_PRINT, state);
            EnableMenuItem((HMENU)wParam, IDM_PRINTSETUP, state);
        }
        if (LOWORD(lParam) == 1) InitEditMenu((HMENU)wParam);
        if (LOWORD(lParam) == 2)
            EnableMenuItem((HMENU)wParam, IDM_FINDNEXT, findText[0] ? MF_ENABLED : MF_GRAYED);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_NEW:
            if (QuerySave()) NewFile();
            return 0;
        case IDM_OPEN:
            if (QuerySave()) OpenFile();
            return 0;
        case IDM_SAVE: Save(); return 0;
        case IDM_SAVEAS: SaveAs(); return 0;
        case IDM_PRINT: PrintFile(); return 0;
        case IDM_PRINTSETUP: PrintSetup(); return 0;
        case IDM_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case IDM_UNDO: SendMessage(hwndEdit, EM_UNDO, 0, 0); return 0;
        case IDM_CUT:
            if (Copy()) SendMessage(hwndEdit, WM_CLEAR, 0, 0);
            return 0;
        case IDM_COPY: Copy(); return 0;
        case IDM_PASTE: Paste(); return 0;
        case IDM_DELETE: SendMessage(hwndEdit, WM_CLEAR, 0, 0); return 0;
        case IDM_SELECTALL: SendMessage(hwndEdit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF)); return 0;
        case IDM_FIND:
            if (hwndFind)
                SetFocus(hwndFind);
            else
                hwndFind = CreateDialog(hInst, "Find", hwnd, FindDlgProc);
            return 0;
        case IDM_FINDNEXT:
            if (findText[0])
                FindNext();
            else
                SendMessage(hwnd, WM_COMMAND, IDM_FIND, 0);
            return 0;
        case IDM_HELPCONTENTS: WinHelp(hwnd, HELP_FILE, HELP_CONTENTS, 0); return 0;
        case IDM_ABOUT:
            MessageBox(hwnd, "Editor\n\nA text editor for the win16 runtime.", "About Editor", MB_OK);
            return 0;
        case IDC_EDIT:
            if (HIWORD(lParam) == EN_ERRSPACE || HIWORD(lParam) == EN_MAXTEXT)
                MessageBox(hwnd, "The file is full; Editor holds no more text.", "Editor",
                           MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        break;

    case WM_RENDERFORMAT:
        if (wParam == sourceFormat) RenderSource();
        return 0;

    case WM_RENDERALLFORMATS:
        if (!OpenClipboard(hwnd)) return 0;
        if (GetClipboardOwner() == hwnd) RenderSource();
        CloseClipboard();
        return 0;

    case WM_DESTROYCLIPBOARD: copied[0] = '\0'; return 0;

    case WM_ASKCBFORMATNAME:
        if (wParam) lstrcpyn(FarPtr<char>((SEGPTR)lParam), OWNER_FORMAT_NAME, (INT)wParam);
        return 0;

    case WM_PAINTCLIPBOARD: PaintCopy((HWND)wParam, (HGLOBAL)LOWORD(lParam)); return 0;

    case WM_SIZECLIPBOARD: SizeCopy((HWND)wParam, (HGLOBAL)LOWORD(lParam)); return 0;

    case WM_VSCROLLCLIPBOARD: ScrollCopy((HWND)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;

    case WM_HSCROLLCLIPBOARD: return 0;

    case WM_CLOSE:
        if (QuerySave()) DestroyWindow(hwnd);
        return 0;

    case WM_QUERYENDSESSION: return QuerySave();

    case WM_DESTROY:
        if (hDevMode) GlobalFree(hDevMode);
        if (hDevNames) GlobalFree(hDevNames);
        if (helpRegistered) WinHelp(hwnd, HELP_FILE, HELP_QUIT, 0);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HACCEL accel;
    MSG msg;

    hInst = hInstance;
    sourceFormat = RegisterClipboardFormat(SOURCE_FORMAT);
    if (!hPrevInstance) {
        wc.style = 0;
        wc.lpfnWndProc = EditorWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = "EditorMenu";
        wc.lpszClassName = "EditorWindow";
        if (!RegisterClass(&wc)) return 1;
    }
    hwndMain = CreateWindow("EditorWindow", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 260,
                            0, 0, hInstance, 0L);
    if (!hwndMain) return 1;
    SetCaption();
    RegisterHelp();
    if (lpCmdLine) OpenCommandLine(lpCmdLine);
    accel = LoadAccelerators(hInstance, "EditorKeys");
    ShowWindow(hwndMain, nCmdShow);
    UpdateWindow(hwndMain);
    while (GetMessage(&msg, 0, 0, 0)) {
        if (hwndFind && IsDialogMessage(hwndFind, &msg)) continue;
        if (TranslateAccelerator(hwndMain, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
