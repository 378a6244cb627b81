// Where a list box's items lie in its client area: item heights, what fits, the top index that still
// fills the area, an item's rectangle and the item under a point.
#pragma once

#include "user/controls/list_box_state.h"

namespace win16::user::controls::listbox {

INT ClientHeight(HWND hwnd);
INT HeightOf(HWND hwnd, const ListBoxState& s, INT index);
// Whole items that fit from `from` on.
INT FitFrom(HWND hwnd, const ListBoxState& s, INT from);
// The largest top index that still fills the client area.
INT MaxTop(HWND hwnd, const ListBoxState& s);
RECT ItemRect(HWND hwnd, const ListBoxState& s, INT index);
// The item under a client y, or -1 below the last item.
INT ItemAt(HWND hwnd, const ListBoxState& s, INT y);
// The visible slots: an item from here on is below the client area.
INT VisibleEnd(HWND hwnd, const ListBoxState& s);

} // namespace win16::user::controls::listbox
