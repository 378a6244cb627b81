// The comboBox control: a selection field over a list. CBS_SIMPLE shows an edit field and the list
// always; CBS_DROPDOWN an edit field and a button that drops the list down; CBS_DROPDOWNLIST a field
// that shows the selection and drops the list when pressed. The list is a "ComboLBox" whose
// notifications the combo box turns into CBN_ ones for its parent.
#pragma once

#include "win16/types.h"

namespace win16::user::controls {

LRESULT ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The combo box an edit control is the field of, or 0.
HWND ComboOfEdit(HWND edit);

// Ids of the two parts, as Windows gives them. A dropped list is a popup, whose hMenu would be a menu
// bar, so only a CBS_SIMPLE list carries its id.
constexpr WORD kComboEditId = 1001;
constexpr WORD kComboListId = 1000;

} // namespace win16::user::controls
