// The scroll bars of a window with WS_VSCROLL or WS_HSCROLL, in its non-client area: painted with the
// frame, and a press on one followed in a loop of its own until the button comes up, sending
// WM_VSCROLL/WM_HSCROLL with every SB_ code on the way (the arrows and page areas repeat while held).
// The numbers and the drawing of a bar are the scroll-bar control's; the ControlLayer installs these
// in the user layer's seams so the frame reaches them without knowing the controls.
#pragma once

#include "user/nonclient/nonclient.h"
#include "user/windows/user_layer.h"

namespace win16::user::controls {

// The bars only; the frame fills the size box where they meet.
void PaintWindowScrollBars(HDC dc, const Window& w, const FrameLayout& f);

// SC_VSCROLL / SC_HSCROLL: `pt` is where the button went down, in screen coordinates.
void TrackWindowScrollBar(User& u, HWND hwnd, bool vertical, POINT pt);

} // namespace win16::user::controls
