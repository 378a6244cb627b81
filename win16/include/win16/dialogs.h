// Dialog boxes from DIALOG templates, the dialog manager's keyboard and the dialog item helpers, and
// message boxes: the dialog functions of Windows 3.1.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

// ---- dialog boxes; lpTemplate names a DIALOG resource (a text, or a number made with MAKEINTRESOURCE)
INT DialogBox(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hwndOwner, DLGPROC dlgprc);
INT DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit);
// The template in far memory, as LockResource gives it.
INT DialogBoxIndirect(HINSTANCE hInstance, HGLOBAL hglbTemplate, HWND hwndOwner, DLGPROC dlgprc);
INT DialogBoxIndirectParam(HINSTANCE hInstance, HGLOBAL hglbTemplate, HWND hwndOwner, DLGPROC dlgprc,
                           LPARAM lParamInit);
HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit);
HWND CreateDialogIndirect(HINSTANCE hInstance, SEGPTR lpvDlgTmp, HWND hwndOwner, DLGPROC dlgprc);
HWND CreateDialogIndirectParam(HINSTANCE hInstance, SEGPTR lpvDlgTmp, HWND hwndOwner, DLGPROC dlgprc,
                               LPARAM lParamInit);
void EndDialog(HWND hwndDlg, INT nResult);
LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg);
// Dialog units of the system font: average character width in the low word, height in the high word.
LONG GetDialogBaseUnits();
// Dialog units of the dialog's own font to pixels, in place.
void MapDialogRect(HWND hwndDlg, RECT* lprc);
HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);

// ---- dialog items
HWND GetDlgItem(HWND hwndDlg, INT idControl);
INT GetDlgCtrlID(HWND hwnd);
LRESULT SendDlgItemMessage(HWND hwndDlg, INT idControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The item's text as a number: signed from -32768 to 32767, unsigned from 0 to 65535. Text that is not
// a number, or a number out of range, gives 0 and *lpfTranslated FALSE.
UINT GetDlgItemInt(HWND hwndDlg, INT idControl, BOOL* lpfTranslated, BOOL fSigned);
void SetDlgItemInt(HWND hwndDlg, INT idControl, UINT uValue, BOOL fSigned);
INT GetDlgItemText(HWND hwndDlg, INT idControl, LPSTR lpsz, INT cbMax);
void SetDlgItemText(HWND hwndDlg, INT idControl, LPCSTR lpsz);
void CheckDlgButton(HWND hwndDlg, INT idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, INT idButton);
void CheckRadioButton(HWND hwndDlg, INT idFirstButton, INT idLastButton, INT idCheckButton);
// lpszPath ("D:\\DIR\\*.TXT", a directory, or a bare pattern; at most 127 characters) becomes the
// current directory and the pattern: the list box idListBox (0: none) is filled as LB_DIR fills it with
// uFileType, the static idStaticPath (0: none) shows the current directory, and the pattern is written
// back into lpszPath. FALSE, with nothing changed, when the directory does not exist.
INT DlgDirList(HWND hwndDlg, LPSTR lpszPath, INT idListBox, INT idStaticPath, UINT uFileType);

// ---- message boxes; hwndOwner may be 0
INT MessageBox(HWND hwndOwner, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);
