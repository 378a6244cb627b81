// The common dialogs of COMMDLG: Open, Save As, Print and Print Setup, and the extended error code.
//
// COMMDLG is a library module; a program that includes this header imports GetOpenFileName,
// GetSaveFileName, PrintDlg and CommDlgExtendedError from it by name, as a Windows 3.1 program imports them
// from COMMDLG.DLL (a missing COMMDLG stops the program from loading).
//
// How a program passes the record: it fills an OPENFILENAME of its own (a local or a global) and
// passes its address, as it would pass &ofn on Windows 3.1. The record keeps the Windows 3.1 layout;
// its text fields are far pointers (SEGPTR) to the caller's buffers, which therefore live in far
// memory (a GlobalAlloc'd and locked block, for instance). For the length of the call COMMDLG works on
// a copy of the record in the calling task's stack segment, which is what the dialog's WM_INITDIALOG
// and a hook procedure see as a far OPENFILENAME, and copies the record back when the dialog ends.
//
//     OPENFILENAME ofn;
//     HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3 * 128);
//     FarPtr<char> text = GlobalLock(block);
//     lstrcpy(text, "Header Files (*.h*)");          // filter pairs, each NUL-ended, then an empty one
//     lstrcpy(text + 20, "*.h*");
//     memset(&ofn, 0, sizeof(ofn));
//     ofn.lStructSize = sizeof(OPENFILENAME);
//     ofn.hwndOwner = hwnd;
//     ofn.lpstrFilter = text.value();
//     ofn.nFilterIndex = 1;
//     ofn.lpstrFile = text.addBytes(128).value();     // "" or an initial name
//     ofn.nMaxFile = 128;
//     ofn.lpstrFileTitle = text.addBytes(256).value();
//     ofn.nMaxFileTitle = 128;
//     ofn.Flags = OFN_PATHMUSTEXIST;
//     if (GetOpenFileName(&ofn)) ... the full path is at ofn.lpstrFile
//     else if (CommDlgExtendedError() == 0) ... cancelled
//
// Nothing is written outside the caller's buffers: a name longer than nMaxFile fails with
// FNERR_BUFFERTOOSMALL (the first two bytes of lpstrFile then hold the length needed), a title longer
// than nMaxFileTitle is cut to fit, and a buffer that is not writable far memory fails the call with
// CDERR_INITIALIZATION before the dialog opens. An initial lpstrFile that is no DOS name, or whose NUL
// is not inside nMaxFile, fails with FNERR_INVALIDFILENAME. Paths never leave their drive's root.
//
// With OFN_SHOWHELP the dialog has a Help button. A press reaches the hook procedure first (WM_COMMAND
// pshHelp); unless the hook returns TRUE the owner is then sent the message that
// RegisterWindowMessage(HELPMSGSTRING) gives, with the dialog in wParam and the far OPENFILENAME in
// lParam. HELPMSGSTRING comes with the record, from win16/commdlg_records.h.
#pragma once

#include "win16/commdlg_records.h"
#include "win16/module.h"

// TRUE when the user chose a file with OK; FALSE for Cancel (CommDlgExtendedError 0) or an error.
WIN16_LIBRARY_FUNCTION(COMMDLG, BOOL, GetOpenFileName, (OPENFILENAME * lpofn));
WIN16_LIBRARY_FUNCTION(COMMDLG, BOOL, GetSaveFileName, (OPENFILENAME * lpofn));
// The Print dialog, or with PD_PRINTSETUP the Print Setup dialog; with PD_RETURNDEFAULT no dialog, the
// default printer's DEVNAMES and DEVMODE (hDevNames and hDevMode must then be 0). TRUE after OK with
// hDevNames and hDevMode set (the caller's blocks reused, or new moveable blocks the caller frees), and
// hDC with PD_RETURNDC or PD_RETURNIC; the range chosen in Flags (PD_SELECTION, PD_PAGENUMS with
// nFromPage and nToPage, neither for All) and nCopies. FALSE for Cancel or an error: CDERR_NOHOOK and
// CDERR_NOTEMPLATE for hook and template flags (this COMMDLG offers neither for printing),
// PDERR_INITFAILURE for blocks that do not hold what they should or nMinPage above nMaxPage with
// PD_PAGENUMS, PDERR_PRINTERNOTFOUND for a printer WIN.INI does not list, PDERR_DNDMMISMATCH for a
// DEVMODE of another device than DEVNAMES names, PDERR_CREATEICFAILURE when the DC cannot be made.
WIN16_LIBRARY_FUNCTION(COMMDLG, BOOL, PrintDlg, (PRINTDLG * lppd));
// Why the last GetOpenFileName, GetSaveFileName or PrintDlg of any task returned FALSE; 0 for Cancel.
WIN16_LIBRARY_FUNCTION(COMMDLG, DWORD, CommDlgExtendedError, ());
