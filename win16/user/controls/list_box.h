// The listBox control, and "ComboLBox", the list of a combo box. Items are texts (kept as copies) or,
// for owner-drawn lists without LBS_HASSTRINGS, just 32-bit values; every item also has 32-bit item data.
// A selection the user makes notifies LBN_SELCHANGE (with LBS_NOTIFY); one set by a message does not.
#pragma once

#include "win16/types.h"

namespace win16::user::controls {

LRESULT ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class ListModel;
// The items and selection of a list box, for the combo box that reads its own list in place; nullptr
// for any other window. Not to be kept past the message it is read in.
const ListModel* ListModelOf(HWND list);

// Private messages between a combo box and its list.
constexpr UINT kListSelectionMade = 0x0400 + 0x7F0; // list -> combo: the user chose (wParam 1) or left (0)
constexpr UINT kListStartTracking = 0x0400 + 0x7F1; // combo -> dropped list: follow the pointer now

} // namespace win16::user::controls
