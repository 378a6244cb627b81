// The Search dialog: keywords of the file, the topics that have the chosen one, Go To.
#include "viewer.h"

#include <string>

// The text Search starts with, read at WM_INITDIALOG (which comes before the dialog can yield).
static std::string searchStart;

LRESULT SendItemText(HWND hDlg, INT id, UINT message, WPARAM wParam, LPCSTR text) {
    LRESULT result;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, lstrlen(text) + 1);
    FarPtr<char> far = GlobalLock(block);
    lstrcpy(far, text);
    result = SendDlgItemMessage(hDlg, id, message, wParam, (LPARAM)far.value());
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

void AddTopicItem(HWND hDlg, INT id, ViewerState* vs, std::size_t topic) {
    int at = (int)SendItemText(hDlg, id, LB_ADDSTRING, 0, vs->doc->topics[topic].title.c_str());
    if (at >= 0) SendDlgItemMessage(hDlg, id, LB_SETITEMDATA, (WPARAM)at, (LPARAM)topic);
}

BOOL EndWithSelectedTopic(HWND hDlg, INT id) {
    int sel = (int)SendDlgItemMessage(hDlg, id, LB_GETCURSEL, 0, 0);
    if (sel < 0) return FALSE;
    LRESULT topic = SendDlgItemMessage(hDlg, id, LB_GETITEMDATA, (WPARAM)sel, 0);
    EndDialog(hDlg, (INT)(topic + 1));
    return TRUE;
}

static std::string ItemText(HWND hDlg, INT id, int index) {
    int length = (int)SendDlgItemMessage(hDlg, id, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length <= 0) return {};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1);
    FarPtr<char> far = GlobalLock(block);
    SendDlgItemMessage(hDlg, id, LB_GETTEXT, (WPARAM)index, (LPARAM)far.value());
    char text[256];
    win16::FarReadText(far.value(), text, sizeof(text) - 1);
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

static void ShowTopics(HWND hDlg, ViewerState* vs) {
    std::string keyword;
    int sel = (int)SendDlgItemMessage(hDlg, IDC_SEARCH_KEYWORDS, LB_GETCURSEL, 0, 0);
    if (sel >= 0) {
        keyword = ItemText(hDlg, IDC_SEARCH_KEYWORDS, sel);
    } else {
        char typed[256];
        GetDlgItemText(hDlg, IDC_SEARCH_WORD, typed, sizeof(typed));
        keyword = typed;
    }
    SendDlgItemMessage(hDlg, IDC_SEARCH_TOPICS, LB_RESETCONTENT, 0, 0);
    for (std::size_t topic : vs->doc->topicsForKeyword(keyword))
        AddTopicItem(hDlg, IDC_SEARCH_TOPICS, vs, topic);
    BOOL found = SendDlgItemMessage(hDlg, IDC_SEARCH_TOPICS, LB_GETCOUNT, 0, 0) > 0;
    if (found) {
        SendDlgItemMessage(hDlg, IDC_SEARCH_TOPICS, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(hDlg, IDC_SEARCH_TOPICS));
    }
    EnableWindow(GetDlgItem(hDlg, IDC_SEARCH_GOTO), found);
}

BOOL CALLBACK SearchDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState* vs = StateOf(hDlg);
    if (!vs) return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        std::string last;
        for (const win16::help::HelpKeyword& k : vs->doc->keywords) {
            if (lstrcmpi(k.text.c_str(), last.c_str()) == 0) continue;
            if (SendItemText(hDlg, IDC_SEARCH_KEYWORDS, LB_FINDSTRINGEXACT, (WPARAM)-1, k.text.c_str()) ==
                LB_ERR)
                SendItemText(hDlg, IDC_SEARCH_KEYWORDS, LB_ADDSTRING, 0, k.text.c_str());
            last = k.text;
        }
        SetDlgItemText(hDlg, IDC_SEARCH_WORD, searchStart.c_str());
        SetFocus(GetDlgItem(hDlg, IDC_SEARCH_WORD));
        return FALSE;
    }

    case WM_COMMAND:
        switch (wParam) {
        case IDC_SEARCH_WORD:
            // Typing moves the keyword list to the first keyword that begins with the text.
            if (HIWORD(lParam) == EN_CHANGE) {
                char typed[256];
                GetDlgItemText(hDlg, IDC_SEARCH_WORD, typed, sizeof(typed));
                if (typed[0])
                    SendItemText(hDlg, IDC_SEARCH_KEYWORDS, LB_SELECTSTRING, (WPARAM)-1, typed);
                else
                    SendDlgItemMessage(hDlg, IDC_SEARCH_KEYWORDS, LB_SETCURSEL, (WPARAM)-1, 0);
            }
            return TRUE;
        case IDC_SEARCH_KEYWORDS:
            if (HIWORD(lParam) == LBN_DBLCLK) ShowTopics(hDlg, vs);
            return TRUE;
        case IDC_SEARCH_TOPICS:
            if (HIWORD(lParam) == LBN_DBLCLK) EndWithSelectedTopic(hDlg, IDC_SEARCH_TOPICS);
            return TRUE;
        case IDOK:
            if (GetFocus() == GetDlgItem(hDlg, IDC_SEARCH_TOPICS) &&
                EndWithSelectedTopic(hDlg, IDC_SEARCH_TOPICS))
                return TRUE;
            ShowTopics(hDlg, vs);
            return TRUE;
        case IDC_SEARCH_GOTO: EndWithSelectedTopic(hDlg, IDC_SEARCH_TOPICS); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        }
        return FALSE;

    case WM_CLOSE: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

int RunSearch(ViewerState* vs, LPCSTR keyword) {
    searchStart = keyword ? keyword : "";
    DLGPROC proc = MakeProcInstance(SearchDlgProc, hInst);
    int result = DialogBox(hInst, "Search", vs->frame, proc);
    FreeProcInstance(proc);
    return result < 0 ? 0 : result;
}
