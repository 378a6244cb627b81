// CDLGTEST: a program that opens one file dialog as its command line asks and writes what came back to
// C:\RESULT.TXT, one "name=value" line each, then ends. Its WH_CALLWNDPROC hook counts what the
// dialog is sent, to show that the dialog's messages pass the hooks like any other dialog's; its owner
// window counts the HELPMSGSTRING messages the Help button sends it.
//
//   cdlgtest open|save [pathmustexist] [filemustexist] [hidereadonly] [overwriteprompt] [nochangedir]
//            [showhelp] [createprompt] [readonly] [file=NAME] [filter=DESC|PAT|...] [index=N]
//            [max=N] [titlemax=N] [notitle] [dir=PATH] [ext=EXT] [size=N] [hook] [faultinhook] [nullfile]
//            [noresult]
#include <windows.h>

#include <commdlg.h>

#define BUFFER_SIZE 1024

static HHOOK hook;
static WORD initDialogs, ctlColors, commands;
static HWND dialogSeen;
static SEGPTR recordSeen; // WM_INITDIALOG's lParam: the far OPENFILENAME the dialog works on
static UINT helpMessage;
static WNDPROC ownerProc;
static WORD ownerHelps, helpsFromDialog, helpsWithRecord;
static BOOL useHook, faultInHook;
static WORD hookInits, hookHelps;

struct Flag {
    LPCSTR name;
    DWORD flag;
};

static const Flag flagNames[] = {
    {"pathmustexist", OFN_PATHMUSTEXIST}, {"filemustexist", OFN_FILEMUSTEXIST},
    {"hidereadonly", OFN_HIDEREADONLY},   {"overwriteprompt", OFN_OVERWRITEPROMPT},
    {"nochangedir", OFN_NOCHANGEDIR},     {"showhelp", OFN_SHOWHELP},
    {"createprompt", OFN_CREATEPROMPT},   {"readonly", OFN_READONLY},
};

LRESULT CALLBACK CountDialogMessages(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>((SEGPTR)lParam).read();
    if (cwp.message == WM_INITDIALOG) {
        initDialogs++;
        dialogSeen = cwp.hwnd;
        recordSeen = (SEGPTR)cwp.lParam;
    }
    if (cwp.hwnd == dialogSeen && cwp.message == WM_CTLCOLOR) ctlColors++;
    if (cwp.hwnd == dialogSeen && cwp.message == WM_COMMAND) commands++;
    return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (helpMessage && message == helpMessage) {
        OPENFILENAME ofn = FarPtr<OPENFILENAME>((SEGPTR)lParam).read();
        ownerHelps++;
        if ((HWND)wParam == dialogSeen) helpsFromDialog++;
        if ((SEGPTR)lParam == recordSeen && ofn.hwndOwner == hwnd) helpsWithRecord++;
        return 0;
    }
    return CallWindowProc(ownerProc, hwnd, message, wParam, lParam);
}

UINT CALLBACK FileHook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam is the far OPENFILENAME the dialog works on.
        OPENFILENAME ofn = FarPtr<OPENFILENAME>((SEGPTR)lParam).read();
        if (ofn.lStructSize == sizeof(OPENFILENAME)) hookInits++;
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == pshHelp) {
        hookHelps++;
        // A program that faults with its dialog open, and not where the runtime checks: it takes
        // a message's lParam for an address of this machine.
        if (faultInHook) ((volatile char*)(uintptr_t)lParam)[0] = 1;
    }
    return FALSE;
}

// The next blank-separated word of the command line into word; the rest of the line.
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

static DWORD Number(LPCSTR text) {
    DWORD value = 0;
    while (*text >= '0' && *text <= '9')
        value = value * 10 + (DWORD)(*text++ - '0');
    return value;
}

static void WriteLine(HFILE file, LPCSTR name, LPCSTR value) {
    char line[BUFFER_SIZE + 64];
    wsprintf(line, "%s=%s\r\n", name, value);
    _lwrite(file, line, lstrlen(line));
}

static void WriteNumber(HFILE file, LPCSTR name, DWORD value) {
    char text[16];
    wsprintf(text, "%lu", value);
    WriteLine(file, name, text);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    char word[BUFFER_SIZE];
    char text[BUFFER_SIZE];
    char initialDir[128] = "", defExt[16] = "", templateName[32] = "";
    BOOL save = FALSE, noTitle = FALSE, nullFile = FALSE, noResult = FALSE;
    DWORD flags = 0, maxFile = 128, maxTitle = 128, structSize = sizeof(OPENFILENAME), index = 1;
    OPENFILENAME ofn;
    HGLOBAL block;
    FarPtr<char> far;
    LPSTR line = lpCmdLine;
    BOOL ok;
    DWORD error;
    HFILE out;
    HWND owner;
    UINT i;
    int n;

    // One block: filter at 0, file name at 1024, title at 2048, initial texts after.
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4 * BUFFER_SIZE);
    far = GlobalLock(block);

    line = NextWord(line, word, sizeof(word));
    save = lstrcmpi(word, "save") == 0;
    while (*line) {
        line = NextWord(line, word, sizeof(word));
        for (i = 0; i < sizeof(flagNames) / sizeof(flagNames[0]); i++)
            if (lstrcmpi(word, flagNames[i].name) == 0) flags |= flagNames[i].flag;
        if (StartsWith(word, "file=")) lstrcpy(far + BUFFER_SIZE, word + 5);
        if (StartsWith(word, "filter=")) {
            lstrcpy(text, word + 7);
            n = lstrlen(text);
            // "|" separates the entries, as in a string resource; "_" stands for a blank.
            for (i = 0; i < (UINT)n; i++)
                far[i] = text[i] == '|' ? 0 : text[i] == '_' ? ' ' : text[i];
        }
        if (StartsWith(word, "index=")) index = Number(word + 6);
        if (StartsWith(word, "max=")) maxFile = Number(word + 4);
        if (StartsWith(word, "titlemax=")) maxTitle = Number(word + 9);
        if (StartsWith(word, "size=")) structSize = Number(word + 5);
        if (StartsWith(word, "dir=")) lstrcpyn(initialDir, word + 4, sizeof(initialDir));
        if (StartsWith(word, "ext=")) lstrcpyn(defExt, word + 4, sizeof(defExt));
        if (StartsWith(word, "template=")) lstrcpyn(templateName, word + 9, sizeof(templateName));
        if (lstrcmpi(word, "notitle") == 0) noTitle = TRUE;
        if (lstrcmpi(word, "nullfile") == 0) nullFile = TRUE;
        if (lstrcmpi(word, "hook") == 0) useHook = TRUE;
        if (lstrcmpi(word, "faultinhook") == 0) useHook = faultInHook = TRUE;
        if (lstrcmpi(word, "noresult") == 0) noResult = TRUE;
    }
    lstrcpy(far + 3 * BUFFER_SIZE, initialDir);
    lstrcpy(far + 3 * BUFFER_SIZE + 256, defExt);
    lstrcpy(far + 3 * BUFFER_SIZE + 512, templateName);

    owner = CreateWindow("static", "Cdlg Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 60, 0, 0,
                         hInstance, 0);
    helpMessage = RegisterWindowMessage(HELPMSGSTRING);
    ownerProc = SubclassWindow(owner, OwnerProc);
    hook = SetWindowsHookEx(WH_CALLWNDPROC, CountDialogMessages, hInstance, GetCurrentTask());

    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = structSize;
    ofn.hwndOwner = owner;
    ofn.hInstance = hInstance;
    ofn.lpstrFilter = far[0] ? far.value() : 0;
    ofn.nFilterIndex = index;
    ofn.lpstrFile = nullFile ? 0 : far.addBytes(BUFFER_SIZE).value();
    ofn.nMaxFile = maxFile;
    ofn.lpstrFileTitle = noTitle ? 0 : far.addBytes(2 * BUFFER_SIZE).value();
    ofn.nMaxFileTitle = maxTitle;
    ofn.lpstrInitialDir = initialDir[0] ? far.addBytes(3 * BUFFER_SIZE).value() : 0;
    ofn.lpstrDefExt = defExt[0] ? far.addBytes(3 * BUFFER_SIZE + 256).value() : 0;
    ofn.Flags = flags;
    if (templateName[0]) {
        ofn.Flags |= OFN_ENABLETEMPLATE;
        ofn.lpTemplateName = far.addBytes(3 * BUFFER_SIZE + 512).value();
    }
    if (useHook) {
        ofn.Flags |= OFN_ENABLEHOOK;
        ofn.lpfnHook = (DWORD)WndProcToLong((WNDPROC)(FARPROC)FileHook);
    }

    ok = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    error = CommDlgExtendedError();
    UnhookWindowsHookEx(hook);
    if (noResult) {
        DestroyWindow(owner);
        GlobalUnlock(block);
        GlobalFree(block);
        return 0;
    }

    out = _lcreat("C:\\RESULT.TXT", 0);
    WriteNumber(out, "returned", (DWORD)ok);
    wsprintf(text, "0x%04lX", error);
    WriteLine(out, "error", text);
    lstrcpyn(text, far + BUFFER_SIZE, sizeof(text));
    WriteLine(out, "file", text);
    WriteNumber(out, "needed", (DWORD)(BYTE)far[BUFFER_SIZE] | ((DWORD)(BYTE)far[BUFFER_SIZE + 1] << 8));
    lstrcpyn(text, far + 2 * BUFFER_SIZE, sizeof(text));
    WriteLine(out, "title", text);
    WriteNumber(out, "offset", ofn.nFileOffset);
    WriteNumber(out, "extension", ofn.nFileExtension);
    WriteNumber(out, "index", ofn.nFilterIndex);
    WriteNumber(out, "readonly", (ofn.Flags & OFN_READONLY) ? 1 : 0);
    WriteNumber(out, "extensiondifferent", (ofn.Flags & OFN_EXTENSIONDIFFERENT) ? 1 : 0);
    win16::GetCurrentDirectory(text, sizeof(text));
    WriteLine(out, "cwd", text);
    WriteNumber(out, "initdialogs", initDialogs);
    WriteNumber(out, "ctlcolors", ctlColors);
    WriteNumber(out, "commands", commands);
    WriteNumber(out, "hookinits", hookInits);
    WriteNumber(out, "hookhelps", hookHelps);
    WriteNumber(out, "ownerhelps", ownerHelps);
    WriteNumber(out, "helpsfromdialog", helpsFromDialog);
    WriteNumber(out, "helpswithrecord", helpsWithRecord);
    // The bytes just past the file buffer: a write beyond nMaxFile would show here.
    WriteNumber(out, "pastfile", (DWORD)(BYTE)far[BUFFER_SIZE + (maxFile < BUFFER_SIZE ? maxFile : 0)]);
    _lclose(out);

    DestroyWindow(owner);
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
