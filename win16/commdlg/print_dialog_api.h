// PrintDlg as the COMMDLG module runs it: the record and its blocks checked, the printer and settings
// to start from found, the dialog run (none with PD_RETURNDEFAULT), and the answer written back.
#pragma once

#include "win16/commdlg_records.h"

namespace win16::commdlg {

struct PrintOutcome {
    BOOL chosen = FALSE;
    DWORD error = 0; // for CommDlgExtendedError: 0 after OK and after Cancel
};

// templates: the instance whose resources hold PRINTDLGORD and PRNSETUPDLGORD (COMMDLG's own).
PrintOutcome RunPrintDialog(PRINTDLG* record, HINSTANCE templates);

} // namespace win16::commdlg
