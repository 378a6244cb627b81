// Where each part of a window's frame lies. One layout serves the client rectangle (WM_NCCALCSIZE), hit
// testing (WM_NCHITTEST) and painting (WM_NCPAINT), so the three always agree to the pixel.
#pragma once

#include "user/windows/window.h"
#include "win16/records.h"

namespace win16::user {

// The ring around a window: none, a thin border, a dialog frame or a sizing (thick) frame.
enum class FrameKind : BYTE { None, Border, Dialog, Thick };

FrameKind FrameKindOf(DWORD style, DWORD exStyle);

// Every part in the coordinates of the window rectangle it was laid out for. A part the window lacks is
// an empty rectangle.
struct FrameLayout {
    FrameKind kind = FrameKind::None;
    INT edge = 0;   // how thick the ring is
    RECT window{};  // the whole window
    RECT inside{};  // within the ring
    RECT caption{}; // the caption bar with its boxes, without the line below it
    RECT sysMenu{}; // the system-menu box at the caption's left
    RECT minButton{};
    RECT maxButton{}; // maximize, or restore when the window is maximized
    RECT menuBar{};   // the menu bar, without the line below it
    RECT vscroll{};   // the scroll bars beside the client area
    RECT hscroll{};
    RECT sizeBox{}; // the square where both scroll bars meet
    RECT client{};
    bool iconic = false;
};

FrameLayout LayoutFrame(const Window& w, const RECT& windowRect);

bool InRect(const RECT& r, POINT pt);

// The cursor each frame part shows (WM_SETCURSOR): the sizing arrows on borders and corners, else the
// arrow.
LPCSTR FrameCursor(INT hit);

} // namespace win16::user
