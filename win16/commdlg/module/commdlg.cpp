// COMMDLG: the common dialog library. Programs import its four functions by name; the dialogs run in
// the runtime, from the templates in this library's resources. Like every library's data, the last
// extended error exists once for the whole system.
#include <windows.h>

#include <commdlg.h>

#include "commdlg/file_dialog_api.h"
#include "commdlg/print_dialog_api.h"

static HINSTANCE hInstCommdlg;
static DWORD lastError;

int LIBMAIN(HINSTANCE hInstance, WORD, WORD, LPSTR) {
    hInstCommdlg = hInstance;
    return 1;
}

int WEP(int) {
    return 1;
}

static BOOL RunDialog(OPENFILENAME* lpofn, win16::commdlg::DialogKind kind) {
    win16::commdlg::FileDialogOutcome outcome = win16::commdlg::RunFileDialog(lpofn, kind, hInstCommdlg);
    lastError = outcome.error;
    return outcome.chosen;
}

BOOL GetOpenFileName(OPENFILENAME* lpofn) {
    return RunDialog(lpofn, win16::commdlg::DialogKind::Open);
}

BOOL GetSaveFileName(OPENFILENAME* lpofn) {
    return RunDialog(lpofn, win16::commdlg::DialogKind::Save);
}

BOOL PrintDlg(PRINTDLG* lppd) {
    win16::commdlg::PrintOutcome outcome = win16::commdlg::RunPrintDialog(lppd, hInstCommdlg);
    lastError = outcome.error;
    return outcome.chosen;
}

DWORD CommDlgExtendedError() {
    return lastError;
}
