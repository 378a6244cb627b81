// What a window device context needs to know about a window. The user layer owns windows and implements
// this; GDI only asks. Everything is in screen coordinates.
#pragma once

#include "gdi/region.h"
#include "win16/types.h"

namespace win16::gdi {

enum class WindowArea { Window, Client };
// Whether a window DC draws over the window's children or leaves them out; AsStyled follows the window's
// WS_CLIPCHILDREN as it is each time the region is worked out, so a DC kept open sees the style change.
enum class Children : unsigned char { Drawn, Clipped, AsStyled };

class WindowSurfaces {
  public:
    virtual ~WindowSurfaces() = default;

    virtual bool isWindow(HWND hwnd) const = 0;
    // The whole window, frame included.
    virtual Box windowBox(HWND hwnd) const = 0;
    // The client area.
    virtual Box clientBox(HWND hwnd) const = 0;
    // The part of the area that shows on the screen: the area within every parent's client area, less
    // the windows above it in the Z order (above the window and above each of its parents), less its own
    // children when they are clipped. Empty when the window or a parent is hidden, or a parent is an
    // icon.
    virtual Region visibleRegion(HWND hwnd, WindowArea area, Children children) const = 0;
};

} // namespace win16::gdi
