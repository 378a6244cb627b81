// The edit control: single-line (scrolling sideways with ES_AUTOHSCROLL, else held to its width) and
// multi-line (CR LF lines, word wrap unless it scrolls sideways), with a caret, a selection made with
// the mouse and the keys, the clipboard messages, one step of undo, EM_ messages and EN_ notifications.
#pragma once

#include "win16/types.h"

namespace win16::user::controls {

LRESULT EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win16::user::controls
