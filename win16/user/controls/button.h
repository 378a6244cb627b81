// The button control: push and default push buttons, check boxes (plain, automatic, three-state),
// radio buttons (plain, automatic), group boxes, user buttons and owner-drawn buttons. A click is the
// release of a press (mouse or space bar) that stayed on the button; it notifies BN_CLICKED.
#pragma once

#include "win16/types.h"

namespace win16::user::controls {

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win16::user::controls
