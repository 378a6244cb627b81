// PRTTEST: a program that calls PrintDlg as its command line asks and writes what came back to
// C:\RESULT.TXT, one "name=value" line each, then ends: the flags and numbers of the record, the three
// names of the DEVNAMES block, the DEVMODE's device, orientation and paper, and the returned DC's page size.
// With "again" it calls PrintDlg a second time with the blocks the first call gave back.
//
//   prttest [setup] [returndc] [returnic] [returndefault] [selection] [pagenums] [noselection]
//           [nopagenums] [devmodecopies] [hook] [again] [from=N] [to=N] [min=N] [max=N] [copies=N]
//           [size=N] [baddevnames] [landscapemode]
#include <windows.h>

#include <commdlg.h>

struct Flag {
    LPCSTR name;
    DWORD flag;
};

static const Flag flagNames[] = {
    {"setup", PD_PRINTSETUP},
    {"returndc", PD_RETURNDC},
    {"returnic", PD_RETURNIC},
    {"returndefault", PD_RETURNDEFAULT},
    {"selection", PD_SELECTION},
    {"pagenums", PD_PAGENUMS},
    {"noselection", PD_NOSELECTION},
    {"nopagenums", PD_NOPAGENUMS},
    {"devmodecopies", PD_USEDEVMODECOPIES},
    {"hook", PD_ENABLEPRINTHOOK},
};

static LPSTR NextWord(LPSTR line, LPSTR word, int size) {
    int n = 0;
    while (*line == ' ')
        line++;
    while (*line && *line != ' ') {
        if (n < size - 1) word[n++] = *line;
        line++;
    }
    word[n] = 0;
    return line;
}

static BOOL StartsWith(LPCSTR text, LPCSTR prefix) {
    int n = lstrlen(prefix);
    char head[32];
    lstrcpyn(head, text, n + 1);
    return lstrcmpi(head, prefix) == 0;
}

static UINT Number(LPCSTR text) {
    UINT value = 0;
    while (*text >= '0' && *text <= '9')
        value = (UINT)(value * 10 + (UINT)(*text++ - '0'));
    return value;
}

static void WriteLine(HFILE file, LPCSTR name, LPCSTR value) {
    char line[160];
    wsprintf(line, "%s=%s\r\n", name, value);
    _lwrite(file, line, lstrlen(line));
}

static void WriteNumber(HFILE file, LPCSTR name, DWORD value) {
    char text[16];
    wsprintf(text, "%lu", value);
    WriteLine(file, name, text);
}

// A DEVNAMES whose device name runs to the end of the block without its NUL.
static HGLOBAL BadDevNames(void) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    FarPtr<void> at = GlobalLock(block);
    FarPtr<BYTE> far = at;
    DEVNAMES names = {8, 12, 8, 0};
    int i;
    FarPtr<DEVNAMES>(at).write(names);
    for (i = 8; i < 16; i++)
        far[i] = 'X';
    GlobalUnlock(block);
    return block;
}

// A landscape DEVMODE for the default printer, as a program that kept one would pass it.
static HGLOBAL LandscapeMode(void) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
    DEVMODE mode;
    char entry[80];
    int i;
    memset(&mode, 0, sizeof(mode));
    GetDefaultPrinterEntry(entry, sizeof(entry));
    for (i = 0; entry[i] && entry[i] != ',' && i < CCHDEVICENAME - 1; i++)
        mode.dmDeviceName[i] = entry[i];
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmSize = sizeof(DEVMODE);
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    FarPtr<DEVMODE>(GlobalLock(block)).write(mode);
    GlobalUnlock(block);
    return block;
}

static void WriteText(HFILE out, LPCSTR name, FarPtr<char> text) {
    char value[64];
    int i;
    for (i = 0; i < 63 && text[i]; i++)
        value[i] = text[i];
    value[i] = 0;
    WriteLine(out, name, value);
}

static void WriteAnswer(HFILE out, const PRINTDLG* pd, BOOL ok) {
    char text[32];
    WriteNumber(out, "returned", (DWORD)ok);
    wsprintf(text, "0x%04lX", CommDlgExtendedError());
    WriteLine(out, "error", text);
    WriteLine(out, "range",
              (pd->Flags & PD_PAGENUMS)    ? "pages"
              : (pd->Flags & PD_SELECTION) ? "selection"
                                           : "all");
    WriteNumber(out, "from", pd->nFromPage);
    WriteNumber(out, "to", pd->nToPage);
    WriteNumber(out, "copies", pd->nCopies);
    if (pd->hDevNames) {
        FarPtr<void> at = GlobalLock(pd->hDevNames);
        FarPtr<char> names = at;
        DEVNAMES dn = FarPtr<DEVNAMES>(at).read();
        WriteText(out, "driver", names + dn.wDriverOffset);
        WriteText(out, "device", names + dn.wDeviceOffset);
        WriteText(out, "output", names + dn.wOutputOffset);
        WriteNumber(out, "default", dn.wDefault);
        GlobalUnlock(pd->hDevNames);
    }
    if (pd->hDevMode) {
        DEVMODE mode = FarPtr<DEVMODE>(GlobalLock(pd->hDevMode)).read();
        WriteLine(out, "modedevice", mode.dmDeviceName);
        WriteNumber(out, "orientation", (DWORD)mode.dmOrientation);
        WriteNumber(out, "paper", (DWORD)mode.dmPaperSize);
        WriteNumber(out, "modecopies", (DWORD)mode.dmCopies);
        WriteNumber(out, "modesize", mode.dmSize);
        wsprintf(text, "0x%04X", mode.dmSpecVersion);
        WriteLine(out, "specversion", text);
        GlobalUnlock(pd->hDevMode);
    }
    WriteNumber(out, "dc", pd->hDC ? 1 : 0);
    if (pd->hDC) {
        WriteNumber(out, "technology", (DWORD)GetDeviceCaps(pd->hDC, TECHNOLOGY));
        WriteNumber(out, "horzres", (DWORD)GetDeviceCaps(pd->hDC, HORZRES));
        WriteNumber(out, "vertres", (DWORD)GetDeviceCaps(pd->hDC, VERTRES));
    }
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    char word[64];
    LPSTR line = lpCmdLine;
    PRINTDLG pd;
    BOOL ok, again = FALSE;
    HWND owner;
    HFILE out;
    UINT i;

    memset(&pd, 0, sizeof(pd));
    pd.lStructSize = sizeof(PRINTDLG);
    pd.nFromPage = 1;
    pd.nToPage = 1;
    pd.nMinPage = 1;
    pd.nMaxPage = 9;
    pd.nCopies = 1;
    while (*line) {
        line = NextWord(line, word, sizeof(word));
        for (i = 0; i < sizeof(flagNames) / sizeof(flagNames[0]); i++)
            if (lstrcmpi(word, flagNames[i].name) == 0) pd.Flags |= flagNames[i].flag;
        if (StartsWith(word, "from=")) pd.nFromPage = Number(word + 5);
        if (StartsWith(word, "to=")) pd.nToPage = Number(word + 3);
        if (StartsWith(word, "min=")) pd.nMinPage = Number(word + 4);
        if (StartsWith(word, "max=")) pd.nMaxPage = Number(word + 4);
        if (StartsWith(word, "copies=")) pd.nCopies = Number(word + 7);
        if (StartsWith(word, "size=")) pd.lStructSize = Number(word + 5);
        if (lstrcmpi(word, "again") == 0) again = TRUE;
        if (lstrcmpi(word, "baddevnames") == 0) pd.hDevNames = BadDevNames();
        if (lstrcmpi(word, "landscapemode") == 0) pd.hDevMode = LandscapeMode();
    }

    owner = CreateWindow("static", "Print Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 60, 0, 0,
                         hInstance, 0);
    pd.hwndOwner = owner;
    ok = PrintDlg(&pd);
    if (again && ok) {
        if (pd.hDC) DeleteDC(pd.hDC);
        pd.hDC = 0;
        pd.Flags &= ~(DWORD)PD_PRINTSETUP;
        ok = PrintDlg(&pd);
    }

    out = _lcreat("C:\\RESULT.TXT", 0);
    WriteAnswer(out, &pd, ok);
    _lclose(out);

    if (pd.hDC) DeleteDC(pd.hDC);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    DestroyWindow(owner);
    return 0;
}
