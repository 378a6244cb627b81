// The Options dialog. It edits SpyOptions, the line limit and the output file, and changes them all
// at once on OK; Cancel and the close box leave everything as it was.
#include "options.h"

#include "cuehook/cuehook.h"
#include "describe/spy_state.h"
#include "message_log.h"
#include "resource.h"

// Each option flag and its check box.
static const struct {
    int box;
    WORD* flag;
} optionBoxes[] = {
    {IDC_MOUSE, &SpyOptions.mouse},
    {IDC_INPUT, &SpyOptions.input},
    {IDC_OTHER, &SpyOptions.other},
    {IDC_WINDOW, &SpyOptions.window},
    {IDC_INIT, &SpyOptions.init},
    {IDC_CLIPBOARD, &SpyOptions.clipboard},
    {IDC_SYSTEM, &SpyOptions.system},
    {IDC_DDE, &SpyOptions.dde},
    {IDC_NONCLIENT, &SpyOptions.nonClient},
    {IDC_COMMUNICATION, &SpyOptions.communication},
    {IDC_TIMER, &SpyOptions.timer},
    {IDC_PRINTER, &SpyOptions.printer},
    {IDC_MDI, &SpyOptions.mdi},
    {IDC_CTLCOLOR, &SpyOptions.ctlcolor},
    {IDC_NOTIFICATION, &SpyOptions.notification},
    {IDC_UNKNOWN, &SpyOptions.unknown},
    {IDC_ALLIDLES, &SpyOptions.allIdles},
};

#define OPTION_BOXES (sizeof optionBoxes / sizeof optionBoxes[0])

static void InitOptions(HWND dialog) {
    UINT i;

    SETWINDOWHELP(dialog, HELP_OPTIONS);
    for (i = 0; i < OPTION_BOXES; i++)
        CheckDlgButton(dialog, optionBoxes[i].box, *optionBoxes[i].flag ? 1 : 0);
    SetDlgItemInt(dialog, IDC_LINES, (UINT)lineLimit, FALSE);
    SetDlgItemText(dialog, IDC_OUTPUTFILE, outputFileName);
}

// A name that differs from the current one (ignoring case) closes the old file; a file is created
// whenever a name is given and none is open, which empties an existing one.
static void TakeOutputFile(LPCSTR name) {
    if (lstrcmpi(name, outputFileName) != 0 && outputFile) {
        _lclose(outputFile);
        outputFile = 0;
    }
    if (name[0] != '\0' && !outputFile) {
        outputFile = _lcreat(name, 0);
        // A file that cannot be created is not reported, but the log stays a list rather than losing
        // every text to a file that is not there. The name is kept, so the next OK tries it again.
        if (outputFile == HFILE_ERROR) outputFile = 0;
    }
    lstrcpy(outputFileName, name);
}

static void TakeOptions(HWND dialog) {
    char name[OUTPUT_NAME_LEN];
    UINT i;

    for (i = 0; i < OPTION_BOXES; i++)
        *optionBoxes[i].flag = IsDlgButtonChecked(dialog, optionBoxes[i].box) ? 1 : 0;
    lineLimit = (INT)GetDlgItemInt(dialog, IDC_LINES, NULL, TRUE);
    GetDlgItemText(dialog, IDC_OUTPUTFILE, name, sizeof name);
    TakeOutputFile(name);
}

BOOL CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: InitOptions(dialog); return TRUE;

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            TakeOptions(dialog);
            EndDialog(dialog, 0);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        }
        return FALSE;

    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}
