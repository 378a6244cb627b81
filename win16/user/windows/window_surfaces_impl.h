// What GDI asks about windows: their boxes and the parts of them that show on the screen.
#pragma once

#include "gdi/window_surfaces.h"
#include "win16/constants.h"

namespace win16::user {

class WindowTable;
struct Window;

class WindowSurfacesImpl : public gdi::WindowSurfaces {
  public:
    // The style bits the visible regions depend on: when one changes, every open DC works its region
    // out again.
    static constexpr DWORD kRegionStyles = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_MINIMIZE;

    // updateLocked: the window LockWindowUpdate keeps from drawing, with its children.
    WindowSurfacesImpl(WindowTable& windows, const HWND& updateLocked)
        : windows_(windows), updateLocked_(updateLocked) {}

    bool isWindow(HWND hwnd) const override;
    gdi::Box windowBox(HWND hwnd) const override;
    gdi::Box clientBox(HWND hwnd) const override;
    gdi::Region visibleRegion(HWND hwnd, gdi::WindowArea area, gdi::Children children) const override;

  private:
    WindowTable& windows_;
    const HWND& updateLocked_;
};

} // namespace win16::user
