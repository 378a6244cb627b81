// GetOpenFileName and GetSaveFileName as the COMMDLG module runs them: the record checked, the dialog
// run as a modal dialog of the calling task, and the answer written back.
#pragma once

#include "commdlg/file_request.h"
#include "win16/commdlg_records.h"

namespace win16::commdlg {

struct FileDialogOutcome {
    BOOL chosen = FALSE;
    DWORD error = 0; // for CommDlgExtendedError: 0 after OK and after Cancel
};

// templates: the instance whose resources hold FILEOPENORD and FILESAVEORD (COMMDLG's own).
FileDialogOutcome RunFileDialog(FarPtr<OPENFILENAME> record, DialogKind kind, HINSTANCE templates);
// A program's own record: the dialog works on a copy in the calling task's stack segment (what its
// WM_INITDIALOG and a hook see), copied back when it ends.
FileDialogOutcome RunFileDialog(OPENFILENAME* record, DialogKind kind, HINSTANCE templates);

} // namespace win16::commdlg
