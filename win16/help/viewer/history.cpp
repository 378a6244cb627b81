// The History dialog: the topics seen in this viewer, the newest first.
#include "viewer.h"

BOOL CALLBACK HistoryDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState* vs = StateOf(hDlg);
    if (!vs) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        for (auto it = vs->history.rbegin(); it != vs->history.rend(); ++it) {
            int at = (int)SendItemText(hDlg, IDC_HISTORY_LIST, LB_ADDSTRING, 0,
                                       vs->doc->topics[*it].title.c_str());
            if (at >= 0) SendDlgItemMessage(hDlg, IDC_HISTORY_LIST, LB_SETITEMDATA, (WPARAM)at, (LPARAM)*it);
        }
        SendDlgItemMessage(hDlg, IDC_HISTORY_LIST, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(hDlg, IDC_HISTORY_LIST));
        return FALSE;

    case WM_COMMAND:
        if (wParam == IDOK || (wParam == IDC_HISTORY_LIST && HIWORD(lParam) == LBN_DBLCLK)) {
            int sel = (int)SendDlgItemMessage(hDlg, IDC_HISTORY_LIST, LB_GETCURSEL, 0, 0);
            if (sel >= 0) {
                LRESULT topic = SendDlgItemMessage(hDlg, IDC_HISTORY_LIST, LB_GETITEMDATA, (WPARAM)sel, 0);
                EndDialog(hDlg, (INT)(topic + 1));
            }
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
