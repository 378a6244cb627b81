// Dialog windows: what each one keeps besides its window (the dialog procedure, font, default button,
// result), DefDlgProc, and making a dialog from a template.
#pragma once

#include <memory>
#include <unordered_map>

#include "user/dialogs/dialog_template.h"
#include "user/dialogs/dialog_units.h"
#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

// The dialog window class, registered as a global class by the UiLayer.
inline constexpr const char* kDialogClass = "#32770";

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = 0; // the template's font; 0: the system font
    bool ownsFont = false;
    DialogUnits units;
    WORD defId = 0; // 0: none set
    bool modal = false;
    bool ended = false;
    INT result = 0;
    HWND lastFocus = 0; // the control that had the focus when the dialog went inactive
    HWND owner = 0;
    bool ownerWasEnabled = false;
    HWND focusBefore = 0; // a modal dialog's: the focus window as it was made, told WM_CANCELMODE
};

class DialogTable {
  public:
    DialogState* find(HWND hwnd);
    DialogState& attach(HWND hwnd);
    void detach(HWND hwnd);

  private:
    std::unordered_map<HWND, std::unique_ptr<DialogState>> states_;
};

void RegisterDialogClass();

// Makes the dialog window and its controls, sends WM_INITDIALOG and applies its focus rule. The window
// is shown only when the template asks for WS_VISIBLE and `show` is true. 0 when any part fails.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                              LPARAM init, bool modal);

// Runs a modal dialog's loop until EndDialog: the owner is disabled meanwhile, WH_MSGFILTER sees every
// message with MSGF_DIALOGBOX and the owner hears WM_ENTERIDLE whenever the queue is empty.
INT RunModalDialog(HWND dialog, INT filterCode = 0 /* MSGF_DIALOGBOX */);

} // namespace win16::user
