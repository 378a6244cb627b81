// The Window Number dialog. What the number names is the caller's affair.
#include "window_number.h"

#include "resource.h"

BOOL CALLBACK WindowNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: SetFocus(GetDlgItem(dialog, IDC_WINDOWNUMBER)); return FALSE;

    case WM_COMMAND:
        switch (wParam) {
        case IDOK: EndDialog(dialog, (INT)GetDlgItemInt(dialog, IDC_WINDOWNUMBER, NULL, FALSE)); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        }
        return FALSE;

    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}
