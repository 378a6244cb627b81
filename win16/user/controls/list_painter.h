// How a list box shows its items. A text list remembers what its rows show (ListScreen): a change only
// asks for WM_PAINT, and the paint moves the rows still on the screen with one ScrollDC and draws those
// that differ from what they should show. An owner-drawn list repaints everything, the owner drawing
// each item.
#pragma once

#include "user/controls/list_box_state.h"

namespace win16::user::controls::listbox {

// Something shown changed: asks for the WM_PAINT that brings the screen up to date.
void Invalidate(HWND hwnd, ListBoxState& s);
// Draws one item now, outside WM_PAINT (a selection or focus that moved); action is the owner's ODA_.
void RedrawItem(HWND hwnd, ListBoxState& s, INT index, UINT action);
// WM_PAINT.
void Paint(HWND hwnd, ListBoxState& s);

} // namespace win16::user::controls::listbox
