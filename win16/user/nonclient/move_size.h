// SC_MOVE and SC_SIZE: the pointer (or the arrow keys) drags an outline of the window over the screen,
// within the sizes WM_GETMINMAXINFO allows, and the window goes where the outline is when the button
// comes up or Enter is pressed; Esc leaves it where it was.
#pragma once

#include "user/windows/user_layer.h"

namespace win16::user {

// Which edges a size command moves: the low four bits of SC_SIZE (WMSZ codes 1-8; 0 asks the keyboard).
struct SizingEdges {
    bool left = false, right = false, top = false, bottom = false;
    static SizingEdges fromCode(UINT code);
    bool any() const { return left || right || top || bottom; }
};

// The rectangle a drag of (dx, dy) makes of `start`, with the edges given (all four: a move), keeping
// the width and height within [minSize, maxSize] by holding the opposite edges still.
RECT DraggedRect(const RECT& start, SizingEdges edges, INT dx, INT dy, POINT minSize, POINT maxSize);
// The dragged rectangle on the desktop's sizing grid of `cell` pixels (0: none): a move puts the
// top-left corner on the nearest grid point, a size the edges it moves on the nearest grid line.
RECT SnappedToGrid(const RECT& r, SizingEdges edges, INT cell);

// Runs the tracking loop for wParam (SC_MOVE or SC_SIZE with its low bits); pt is where the button went
// down, in screen coordinates (ignored when the keyboard starts it). Answers whether the window moved
// or changed size.
bool TrackMoveSize(User& u, HWND hwnd, WPARAM wParam, POINT pt);

} // namespace win16::user
