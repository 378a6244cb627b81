// The clipboard viewer chain. The system knows only the first viewer; each viewer keeps the one after
// it and passes WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on. The chain as the viewers were told it is
// kept here too, so that a viewer destroyed without leaving is stepped over rather than left as a
// handle that may soon name another window.
#pragma once

#include <unordered_map>

#include "win16/types.h"

namespace win16::user::controls {

class ClipboardViewers {
  public:
    HWND first() const { return first_; }
    // Puts hwnd at the head and sends it WM_DRAWCLIPBOARD; the viewer it goes before (0: none).
    HWND join(HWND hwnd);
    // Takes `remove` out, `next` being the viewer after it: WM_CHANGECBCHAIN to the head as it was.
    // The head's answer.
    BOOL leave(HWND remove, HWND next);
    // WM_DRAWCLIPBOARD to the head, which passes it on.
    void contentsChanged() const;
    // The window's handle is about to be freed.
    void forget(HWND hwnd);

  private:
    void unlink(HWND remove, HWND next);

    HWND first_ = 0;
    std::unordered_map<HWND, HWND> nextOf_;
};

} // namespace win16::user::controls
