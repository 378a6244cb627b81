// The History dialog: the topics seen in this viewer, the newest first.
#include "viewer.h"

BOOL CALLBACK HistoryDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState* vs = StateOf(hDlg);
    if (!vs) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        for (auto it = vs->history.rbegin(); it != vs->history.rend(); ++it)
            AddTopicItem(hDlg, IDC_HISTORY_LIST, vs, *it);
        SendDlgItemMessage(hDlg, IDC_HISTORY_LIST, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(hDlg, IDC_HISTORY_LIST));
        return FALSE;

    case WM_COMMAND:
        if (wParam == IDOK || (wParam == IDC_HISTORY_LIST && HIWORD(lParam) == LBN_DBLCLK)) {
            EndWithSelectedTopic(hDlg, IDC_HISTORY_LIST);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        return FALSE;

    case WM_CLOSE: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

int RunHistory(ViewerState* vs) {
    DLGPROC proc = MakeProcInstance(HistoryDlgProc, hInst);
    int result = DialogBox(hInst, "History", vs->frame, proc);
    FreeProcInstance(proc);
    return result < 0 ? 0 : result;
}
