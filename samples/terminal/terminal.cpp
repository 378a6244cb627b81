// TERMINAL: a terminal on a serial port. What is typed goes out on the port; what comes in is shown in
// the client area, which scrolls as it fills. The port is the one the command line names ("COM2", or
// with settings in the MODE form, "COM2:2400,e,7,1"), else the first of COM1 and COM2 that opens, so
// that two TERMINALs talk to each other over the null-modem pair between those two ports. The port, its
// settings and the terminal preferences are kept in settings files (*.TRM, trmfile.h), which File opens
// and saves through the common file dialogs; a name ending in .TRM on the command line opens that file.
#include <windows.h>

#include <commdlg.h>

#include "samples/terminal/terminal.h"
#include "samples/terminal/trmfile.h"

#define ROWS 24
#define COLS 80
#define INQUEUE 1024
#define OUTQUEUE 1024
#define TXLOW 256 // CN_TRANSMIT below this: room for more of a paste
#define PENDINGMAX 2048
#define MAXPATH 128
#define UNTITLED "(Untitled)"

static HINSTANCE hInst;
static HWND hwndMain;
static INT idComDev = -1;
static INT portNumber = 0; // 1 for COM1; 0 while none is open
static DCB settings;       // rate and framing for the next open
static char screen[ROWS][COLS + 1];
static INT row, col;
static BOOL afterCR;
static INT charWidth = 8, charHeight = 12;
static char pending[PENDINGMAX]; // pasted text that has not fitted in the transmit queue yet
static INT pendingLength, pendingSent;
static LPCSTR lineState = NULL; // trouble on the line, shown in the caption
static INT wantedPort = 1;      // the port the settings name, open or not
static BOOL localEcho, lineWrap = TRUE, sound = TRUE;
static char filePath[MAXPATH]; // the settings file's full path; "" while there is none
static char fileTitle[MAXPATH];
static BOOL modified; // a setting changed since the file was opened or saved
static char fileText[TRM_FILE_MAX + 1];

struct CodeText {
    INT code;
    LPCSTR text;
};
static const CodeText openErrors[] = {
    {IE_BADID, "is not a port of this machine"},
    {IE_OPEN, "is in use by another program"},
    {IE_NOPEN, "is not open"},
    {IE_MEMORY, "cannot have its queues"},
    {IE_DEFAULT, "does not take these settings"},
    {IE_HARDWARE, "has no device connected"},
    {IE_BYTESIZE, "does not take this number of data bits"},
    {IE_BAUDRATE, "does not take this baud rate"},
};
static const CodeText lineErrors[] = {
    {CE_IOE, "Device lost"},      {CE_BREAK, "Break received"},  {CE_RXOVER, "Receive overflow"},
    {CE_OVERRUN, "Overrun"},      {CE_RXPARITY, "Parity error"}, {CE_FRAME, "Framing error"},
    {CE_TXFULL, "Transmit full"},
};
static const LPCSTR ports[] = {"COM1", "COM2", "COM3", "COM4"};
static const LPCSTR baudRates[] = {"110", "300", "600", "1200", "2400", "4800", "9600", "19200"};
static const LPCSTR dataBits[] = {"5", "6", "7", "8"};
static const LPCSTR parities[] = {"None", "Odd", "Even", "Mark", "Space"};
static const char parityLetters[] = "noems";
static const LPCSTR stopBits[] = {"1", "1.5", "2"};

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

static LPCSTR OpenErrorText(INT code) {
    UINT i;
    for (i = 0; i < COUNT(openErrors); i++)
        if (openErrors[i].code == code) return openErrors[i].text;
    return "cannot be opened";
}

// The settings file's name, else the port's; trouble on the line after it.
static void SetCaption() {
    char caption[MAXPATH + 40];
    LPCSTR name = filePath[0] ? (LPCSTR)fileTitle : portNumber ? ports[portNumber - 1] : "(no port)";
    if (portNumber && lineState)
        wsprintf(caption, "Terminal - %s - %s", (LPSTR)name, (LPSTR)lineState);
    else
        wsprintf(caption, "Terminal - %s", (LPSTR)name);
    SetWindowText(hwndMain, caption);
}

static void ClearScreen() {
    INT r;
    for (r = 0; r < ROWS; r++)
        screen[r][0] = '\0';
    row = col = 0;
    afterCR = FALSE;
}

static void NewLine() {
    INT r;
    col = 0;
    if (++row < ROWS) return;
    for (r = 1; r < ROWS; r++)
        lstrcpy(screen[r - 1], screen[r]);
    screen[ROWS - 1][0] = '\0';
    row = ROWS - 1;
}

// A CR from the far end ends the line (a LF right after it adds nothing), as does a LF alone.
static void PutChar(char c) {
    INT len;
    BOOL wasCR = afterCR;
    afterCR = FALSE;
    switch (c) {
    case '\r':
        NewLine();
        afterCR = TRUE;
        return;
    case '\n':
        if (!wasCR) NewLine();
        return;
    case '\b':
        if (col > 0) col--;
        return;
    case '\t':
        do
            PutChar(' ');
        while (col % 8 != 0 && col < COLS);
        return;
    case '\a':
        if (sound) MessageBeep(0);
        return;
    }
    if ((BYTE)c < ' ') return;
    // Without line wrap what goes past the last column is not shown.
    if (col >= COLS) {
        if (!lineWrap) return;
        NewLine();
    }
    len = lstrlen(screen[row]);
    while (len < col)
        screen[row][len++] = ' ';
    screen[row][col] = c;
    if (col == len) screen[row][col + 1] = '\0';
    col++;
}

static void ShowText(LPCSTR text) {
    if (col > 0) NewLine();
    while (*text)
        PutChar(*text++);
    NewLine();
    InvalidateRect(hwndMain, NULL, TRUE);
}

static void CheckLine() {
    COMSTAT stat;
    UINT i;
    INT errors = GetCommError(idComDev, &stat);
    for (i = 0; i < COUNT(lineErrors); i++)
        if (errors & lineErrors[i].code) {
            lineState = lineErrors[i].text;
            SetCaption();
            return;
        }
}

static INT OpenPort(INT number) {
    DCB dcb;
    INT id, result;

    id = OpenComm(ports[number - 1], INQUEUE, OUTQUEUE);
    if (id < 0) return id;
    GetCommState(id, &dcb);
    dcb.BaudRate = settings.BaudRate;
    dcb.ByteSize = settings.ByteSize;
    dcb.Parity = settings.Parity;
    dcb.StopBits = settings.StopBits;
    dcb.fParity = settings.fParity;
    result = SetCommState(&dcb);
    if (result < 0) {
        CloseComm(id);
        return result;
    }
    SetCommEventMask(id, EV_ERR | EV_BREAK);
    EnableCommNotification(id, hwndMain, 1, TXLOW);
    idComDev = id;
    portNumber = wantedPort = number;
    lineState = NULL;
    pendingLength = pendingSent = 0;
    SetCaption();
    return 0;
}

static void ClosePort() {
    if (idComDev < 0) return;
    EnableCommNotification(idComDev, 0, -1, -1);
    CloseComm(idComDev);
    idComDev = -1;
    portNumber = 0;
    SetCaption();
}

static void ShowOpenError(INT number, INT code) {
    char text[96];
    wsprintf(text, "%s %s.", (LPSTR)ports[number - 1], (LPSTR)OpenErrorText(code));
    ShowText(text);
}

static void OpenFirstFree() {
    INT results[2], number;
    for (number = 1; number <= 2; number++) {
        results[number - 1] = OpenPort(number);
        if (results[number - 1] == 0) return;
    }
    for (number = 1; number <= 2; number++)
        ShowOpenError(number, results[number - 1]);
    SetCaption();
}

static void SendPending() {
    INT n;
    while (idComDev >= 0 && pendingSent < pendingLength) {
        n = WriteComm(idComDev, pending + pendingSent, pendingLength - pendingSent);
        if (n < 0) {
            n = -n;
            CheckLine();
        }
        if (n == 0) break; // the rest goes when CN_TRANSMIT says there is room
        pendingSent += n;
    }
    if (pendingSent >= pendingLength) pendingLength = pendingSent = 0;
}

static void ReadIncoming() {
    char buffer[128];
    INT n, i;
    do {
        n = ReadComm(idComDev, buffer, sizeof(buffer));
        if (n < 0) {
            n = -n;
            CheckLine();
        }
        for (i = 0; i < n; i++)
            PutChar(buffer[i]);
    } while (n == sizeof(buffer));
    InvalidateRect(hwndMain, NULL, TRUE);
}

// The screen's lines up to the cursor's, trailing blanks left out, CR LF between them.
static void CopyScreen() {
    HGLOBAL block;
    FarPtr<char> text;
    INT r, len, at = 0;

    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (DWORD)ROWS * (COLS + 2) + 1);
    if (!block) return;
    text = GlobalLock(block);
    for (r = 0; r <= row; r++) {
        len = lstrlen(screen[r]);
        while (len > 0 && screen[r][len - 1] == ' ')
            len--;
        if (r > 0) {
            text[at++] = '\r';
            text[at++] = '\n';
        }
        for (INT i = 0; i < len; i++)
            text[at++] = screen[r][i];
    }
    text[at] = '\0';
    GlobalUnlock(block);
    if (OpenClipboard(hwndMain)) {
        EmptyClipboard();
        SetClipboardData(CF_TEXT, block);
        CloseClipboard();
    } else {
        GlobalFree(block);
    }
}

// Clipboard text goes out as typed: a line ends in CR alone.
static void PasteText() {
    HANDLE block;
    FarPtr<char> text;
    DWORD size, i;
    char c;

    if (idComDev < 0 || !OpenClipboard(hwndMain)) return;
    block = GetClipboardData(CF_TEXT);
    if (block) {
        size = GlobalSize(block);
        text = GlobalLock(block);
        for (i = 0; i < size && pendingLength < PENDINGMAX; i++) {
            c = text[i];
            if (c == '\0') break;
            if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;
            pending[pendingLength++] = c == '\n' ? '\r' : c;
        }
        GlobalUnlock(block);
    }
    CloseClipboard();
    SendPending();
}

static void SendText(HWND hDlg, INT id, LPCSTR text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlen(text) + 1);
    FarPtr<char> far = GlobalLock(block);
    lstrcpy(far, text);
    SendDlgItemMessage(hDlg, id, CB_ADDSTRING, 0, (LPARAM)far.value());
    GlobalUnlock(block);
    GlobalFree(block);
}

static void FillList(HWND hDlg, INT id, const LPCSTR* items, UINT count, INT selected) {
    UINT i;
    for (i = 0; i < count; i++)
        SendText(hDlg, id, items[i]);
    SendDlgItemMessage(hDlg, id, CB_SETCURSEL, selected, 0);
}

static INT Selected(HWND hDlg, INT id) {
    return (INT)SendDlgItemMessage(hDlg, id, CB_GETCURSEL, 0, 0);
}

static INT RateIndex(UINT rate) {
    UINT i;
    char text[8];
    wsprintf(text, "%u", rate);
    for (i = 0; i < COUNT(baudRates); i++)
        if (lstrcmp(baudRates[i], text) == 0) return i;
    return 6; // 9600
}

static BOOL SameFraming(const DCB* a, const DCB* b) {
    return a->BaudRate == b->BaudRate && a->ByteSize == b->ByteSize && a->Parity == b->Parity &&
           a->StopBits == b->StopBits;
}

// The port with the settings in dcb: the open one set anew, or another opened in its place (the one
// before comes back when it will not open). A box tells why not and FALSE is returned.
static BOOL UsePort(HWND owner, INT number, DCB dcb) {
    char text[96];
    INT result, previous = portNumber;

    if (number == portNumber) {
        dcb.Id = (BYTE)idComDev;
        result = SetCommState(&dcb);
    } else {
        DCB kept = settings;
        settings = dcb;
        ClosePort();
        result = OpenPort(number);
        if (result < 0) {
            settings = kept;
            if (previous) OpenPort(previous);
        }
    }
    if (result < 0) {
        wsprintf(text, "%s %s.", (LPSTR)ports[number - 1], (LPSTR)OpenErrorText(result));
        MessageBox(owner, text, "Terminal", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    settings = dcb;
    wantedPort = number;
    return TRUE;
}

// The dialog's choices in the MODE form, read back by BuildCommDCB as the port's new settings.
static BOOL ApplySettings(HWND hDlg) {
    char mode[40];
    DCB dcb = settings;
    INT number = Selected(hDlg, IDC_PORT) + 1;

    wsprintf(mode, "COM%d:%s,%c,%s,%s", number, (LPSTR)baudRates[Selected(hDlg, IDC_BAUD)],
             parityLetters[Selected(hDlg, IDC_PARITY)], (LPSTR)dataBits[Selected(hDlg, IDC_DATABITS)],
             (LPSTR)stopBits[Selected(hDlg, IDC_STOPBITS)]);
    if (BuildCommDCB(mode, &dcb) != 0) return FALSE;
    if (number == portNumber && SameFraming(&dcb, &settings)) return TRUE;
    if (!UsePort(hDlg, number, dcb)) return FALSE;
    modified = TRUE;
    return TRUE;
}

BOOL CALLBACK SettingsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        FillList(hDlg, IDC_PORT, ports, COUNT(ports), wantedPort - 1);
        FillList(hDlg, IDC_BAUD, baudRates, COUNT(baudRates), RateIndex(settings.BaudRate));
        FillList(hDlg, IDC_DATABITS, dataBits, COUNT(dataBits),
                 settings.ByteSize >= 5 ? settings.ByteSize - 5 : 3);
        FillList(hDlg, IDC_PARITY, parities, COUNT(parities), settings.Parity);
        FillList(hDlg, IDC_STOPBITS, stopBits, COUNT(stopBits), settings.StopBits);
        return TRUE;

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            if (ApplySettings(hDlg)) EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL CALLBACK PreferencesDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL echo, wrap, beep;
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        CheckDlgButton(hDlg, IDC_ECHO, localEcho);
        CheckDlgButton(hDlg, IDC_WRAP, lineWrap);
        CheckDlgButton(hDlg, IDC_SOUND, sound);
        return TRUE;

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            echo = IsDlgButtonChecked(hDlg, IDC_ECHO) != 0;
            wrap = IsDlgButtonChecked(hDlg, IDC_WRAP) != 0;
            beep = IsDlgButtonChecked(hDlg, IDC_SOUND) != 0;
            if (echo != localEcho || wrap != lineWrap || beep != sound) modified = TRUE;
            localEcho = echo;
            lineWrap = wrap;
            sound = beep;
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

static void Complain(LPCSTR format, LPCSTR name) {
    char message[MAXPATH + 80];
    wsprintf(message, format, name);
    MessageBox(hwndMain, message, "Terminal", MB_OK | MB_ICONEXCLAMATION);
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
    if (!path)
        filePath[0] = '\0';
    else if (OpenFile(path, &of, OF_PARSE) != HFILE_ERROR)
        lstrcpyn(filePath, of.szPathName, sizeof filePath);
    else
        lstrcpyn(filePath, path, sizeof filePath);
    lstrcpyn(fileTitle, NameOf(filePath), sizeof fileTitle);
    AnsiUpper(fileTitle);
    modified = FALSE;
    SetCaption();
}

static void CurrentSettings(TERMSETTINGS* s) {
    s->port = (BYTE)wantedPort;
    s->baudRate = settings.BaudRate;
    s->byteSize = settings.ByteSize;
    s->parity = settings.Parity;
    s->stopBits = settings.StopBits;
    s->localEcho = localEcho;
    s->lineWrap = lineWrap;
    s->sound = sound;
}

// The file's port with its settings, then its preferences; nothing changes when the port will not do.
static BOOL UseSettings(const TERMSETTINGS* s) {
    DCB dcb = settings;
    dcb.BaudRate = s->baudRate;
    dcb.ByteSize = s->byteSize;
    dcb.Parity = s->parity;
    dcb.fParity = s->parity != NOPARITY;
    dcb.StopBits = s->stopBits;
    if (!UsePort(hwndMain, s->port, dcb)) return FALSE;
    localEcho = s->localEcho;
    lineWrap = s->lineWrap;
    sound = s->sound;
    return TRUE;
}

static BOOL ReadSettingsFile(LPCSTR path) {
    TERMSETTINGS s;
    HFILE file = _lopen(path, OF_READ);
    LONG size;
    UINT got;

    if (file == HFILE_ERROR) {
        Complain("Cannot open the file %s.", path);
        return FALSE;
    }
    size = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    got = size >= 0 && size <= TRM_FILE_MAX ? _lread(file, fileText, (UINT)size) : 0;
    _lclose(file);
    if (size < 0 || size > TRM_FILE_MAX || got != (UINT)size || !ReadTermText(fileText, got, &s)) {
        Complain("%s is not a valid Terminal settings file.", path);
        return FALSE;
    }
    if (!UseSettings(&s)) return FALSE;
    SetFile(path);
    return TRUE;
}

static BOOL WriteSettingsFile(LPCSTR path) {
    TERMSETTINGS s;
    HFILE file;
    UINT length, written;

    CurrentSettings(&s);
    length = WriteTermText(&s, fileText, sizeof fileText);
    if (!length) {
        Complain("The settings cannot be saved in %s.", path);
        return FALSE;
    }
    if ((file = _lcreat(path, 0)) == HFILE_ERROR) {
        Complain("Cannot create the file %s.", path);
        return FALSE;
    }
    written = _lwrite(file, fileText, length);
    _lclose(file);
    if (written != length) {
        Complain("Cannot write the whole of the file %s; the disk may be full.", path);
        return FALSE;
    }
    SetFile(path);
    return TRUE;
}

// The Open or Save As dialog; the chosen path in `path`.
static BOOL AskFileName(BOOL saving, LPSTR path) {
    static const char filter[] = "Settings Files (*.TRM)\0*.trm\0All Files (*.*)\0*.*\0";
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
    lstrcpy(buffers + sizeof filter + MAXPATH, "trm");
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
    return AskFileName(TRUE, path) && WriteSettingsFile(path);
}

static BOOL Save() {
    return filePath[0] ? WriteSettingsFile(filePath) : SaveAs();
}

// TRUE when the settings may go: saved, unchanged, or the user lets the changes go.
static BOOL QuerySave() {
    char message[MAXPATH + 80];
    if (!modified) return TRUE;
    wsprintf(message, "The settings in %s have changed.\n\nDo you want to save the changes?",
             (LPSTR)(filePath[0] ? fileTitle : UNTITLED));
    switch (MessageBox(hwndMain, message, "Terminal", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return Save();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

// The default settings on the port in use, with no file.
static void NewSettings() {
    TERMSETTINGS s;
    DefaultTermSettings(&s);
    s.port = (BYTE)wantedPort;
    UseSettings(&s);
    SetFile(NULL);
}

static void OpenSettings() {
    char path[MAXPATH];
    if (AskFileName(FALSE, path)) ReadSettingsFile(path);
}

static void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    RECT rc;
    INT r, first, visible;

    BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    SelectObject(ps.hdc, GetStockObject(ANSI_FIXED_FONT));
    SetBkMode(ps.hdc, TRANSPARENT);
    // The lines up to the cursor's, the newest at the bottom once they fill the window.
    visible = (rc.bottom - 4) / charHeight;
    if (visible < 1) visible = 1;
    first = row + 1 > visible ? row + 1 - visible : 0;
    for (r = first; r <= row; r++)
        TextOut(ps.hdc, 4, 2 + (r - first) * charHeight, screen[r], lstrlen(screen[r]));
    EndPaint(hwnd, &ps);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Terminal talks to another computer over a serial port.", "About Terminal",
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK TerminalWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HDC hdc;
    TEXTMETRIC tm;
    DLGPROC proc;
    char c;

    switch (message) {
    case WM_CREATE:
        hdc = GetDC(hwnd);
        SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
        GetTextMetrics(hdc, &tm);
        charWidth = tm.tmAveCharWidth;
        charHeight = tm.tmHeight + tm.tmExternalLeading;
        ReleaseDC(hwnd, hdc);
        return 0;

    case WM_PAINT: Paint(hwnd); return 0;

    case WM_CHAR:
        if (idComDev < 0) {
            MessageBeep(0);
            return 0;
        }
        c = (char)wParam;
        if (WriteComm(idComDev, &c, 1) <= 0) CheckLine();
        if (localEcho) {
            PutChar(c);
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_COMMNOTIFY:
        if ((INT)wParam != idComDev) return 0;
        if (LOWORD(lParam) & CN_EVENT) {
            GetCommEventMask(idComDev, EV_ERR | EV_BREAK);
            CheckLine();
        }
        if (LOWORD(lParam) & CN_RECEIVE) ReadIncoming();
        if (LOWORD(lParam) & CN_TRANSMIT) SendPending();
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_NEW:
            if (QuerySave()) NewSettings();
            return 0;
        case IDM_OPEN:
            if (QuerySave()) OpenSettings();
            return 0;
        case IDM_SAVE: Save(); return 0;
        case IDM_SAVEAS: SaveAs(); return 0;
        case IDM_EXIT:
            if (QuerySave()) DestroyWindow(hwnd);
            return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        case IDM_COPY: CopyScreen(); return 0;
        case IDM_PASTE: PasteText(); return 0;
        case IDM_CLEAR:
            ClearScreen();
            InvalidateRect(hwnd, NULL, TRUE);
            return 0;
        case IDM_SETTINGS:
            proc = (DLGPROC)MakeProcInstance((FARPROC)SettingsDlgProc, hInst);
            DialogBox(hInst, "Settings", hwnd, proc);
            FreeProcInstance((FARPROC)proc);
            return 0;
        case IDM_PREFERENCES:
            proc = (DLGPROC)MakeProcInstance((FARPROC)PreferencesDlgProc, hInst);
            DialogBox(hInst, "Preferences", hwnd, proc);
            FreeProcInstance((FARPROC)proc);
            return 0;
        }
        break;

    case WM_CLOSE:
        if (QuerySave()) DestroyWindow(hwnd);
        return 0;

    case WM_QUERYENDSESSION: return QuerySave();

    case WM_DESTROY:
        ClosePort();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// "COM2" or "COM2:2400,e,7,1": the port to open (0 for the first free), and its settings.
static INT PortOfCommandLine(LPSTR lpCmdLine) {
    DCB dcb = settings;
    while (*lpCmdLine == ' ')
        lpCmdLine++;
    if (!*lpCmdLine) return 0;
    if (BuildCommDCB(lpCmdLine, &dcb) == 0) {
        settings = dcb;
        return dcb.Id + 1;
    }
    if ((lpCmdLine[0] | 0x20) == 'c' && (lpCmdLine[1] | 0x20) == 'o' && (lpCmdLine[2] | 0x20) == 'm' &&
        lpCmdLine[3] >= '1' && lpCmdLine[3] <= '4' && (lpCmdLine[4] == '\0' || lpCmdLine[4] == ':'))
        return lpCmdLine[3] - '0';
    return -1;
}

// "NAME.TRM": a settings file to open.
static BOOL FileOfCommandLine(LPCSTR lpCmdLine, LPSTR path) {
    INT n = 0;
    while (*lpCmdLine == ' ')
        lpCmdLine++;
    while (lpCmdLine[n] && lpCmdLine[n] != ' ' && n < MAXPATH - 1) {
        path[n] = lpCmdLine[n];
        n++;
    }
    path[n] = '\0';
    return n > 4 && lstrcmpi(path + n - 4, ".TRM") == 0;
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    MSG msg;
    HACCEL accel;
    INT number, result;
    char path[MAXPATH];

    hInst = hInstance;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = TerminalWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = "TerminalMenu";
        wc.lpszClassName = TERMINAL_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hwndMain = CreateWindow(TERMINAL_CLASS, "Terminal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            400, 220, 0, 0, hInstance, 0L);
    if (!hwndMain) return 1;
    BuildCommDCB("COM1:9600,n,8,1", &settings);
    ClearScreen();
    if (FileOfCommandLine(lpCmdLine, path)) {
        // The window is up for the box that may refuse the file; then the first free port is used.
        ShowWindow(hwndMain, nCmdShow);
        UpdateWindow(hwndMain);
        if (!ReadSettingsFile(path)) OpenFirstFree();
    } else {
        number = PortOfCommandLine(lpCmdLine);
        if (number < 0) {
            ShowText("The command line names no port; trying COM1 and COM2.");
            number = 0;
        }
        if (number == 0) {
            OpenFirstFree();
        } else if ((result = OpenPort(number)) != 0) {
            ShowOpenError(number, result);
            SetCaption();
        }
        ShowWindow(hwndMain, nCmdShow);
        UpdateWindow(hwndMain);
    }
    accel = LoadAccelerators(hInstance, "TerminalKeys");
    while (GetMessage(&msg, 0, 0, 0)) {
        if (TranslateAccelerator(hwndMain, accel, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
