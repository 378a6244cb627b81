// The static control: text (left, centred, right, simple, without word wrap), filled rectangles and
// frames in the window colours, and icons. It takes no input: the pointer passes through it.
#pragma once

#include "win16/types.h"

namespace win16::user::controls {

LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win16::user::controls
