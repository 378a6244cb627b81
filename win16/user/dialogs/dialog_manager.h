// The dialog manager: moving the focus between a dialog's controls (tab order, groups, mnemonics), the
// default push button, and the keyboard interface that IsDialogMessage gives a dialog.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

// Moves the focus to control (a child of dialog), keeping the default push button's look right and
// selecting the whole text of an edit control.
void DialogSetFocus(HWND dialog, HWND control);
// The first control that takes the focus by Tab: visible, enabled and WS_TABSTOP; 0 for none.
HWND FirstTabItem(HWND dialog);
// WM_NEXTDLGCTL.
void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam);
// The dialog manager's part of IsDialogMessage; callFilter runs WH_MSGFILTER first.
bool DialogMessage(HWND dialog, MSG& msg, bool callFilter);
// The control whose '&' letter is ch (upper case) after `from` in the window order; 0 for none.
HWND ControlWithMnemonic(HWND dialog, HWND from, char ch);

} // namespace win16::user
