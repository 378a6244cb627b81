// The scrollBar control: one bar filling its client area (SBS_VERT or SBS_HORZ, or a size box), that
// tells its parent about presses with WM_VSCROLL/WM_HSCROLL, lParam = MAKELONG(position, the control).
#pragma once

#include "user/controls/scroll_model.h"
#include "win16/types.h"

namespace win16::user::controls {

LRESULT ScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The model of a scrollBar control; nullptr for any other window.
ScrollModel* ScrollBarControlModel(HWND hwnd);
void RedrawScrollBarControl(HWND hwnd);

} // namespace win16::user::controls
