// RedrawWindow and LockWindowUpdate: the update regions of a window, its frame and its children changed
// at once, and a window kept from drawing while a program rebuilds it.
#include "gdi/gdi_layer.h"
#include "gdi/gdi_objects.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"

using namespace win16;
using namespace win16::user;

namespace {

// The area a RedrawWindow names, in client coordinates: the rectangle, else the region, else all.
std::optional<gdi::Region> AreaNamed(const RECT* rc, HRGN hrgn) {
    if (rc) return gdi::Region(gdi::Box::from(*rc));
    if (!hrgn) return std::nullopt;
    auto* g = gdi::Gdi::tryCurrent();
    auto* r = g ? g->handles().get<gdi::RegionObject>(hrgn) : nullptr;
    return r ? std::optional<gdi::Region>(r->region) : std::optional<gdi::Region>(gdi::Region());
}

void InvalidateFrames(User& u, Window& w, bool children) {
    InvalidateFrame(w, nullptr);
    const gdi::Region none;
    InvalidateClient(u, w, &none, Background::Keep,
                     ChildUpdate::UnlessClipped); // counts the pending WM_NCPAINT
    if (!children) return;
    for (HWND h : w.children)
        if (Window* c = u.windows().find(h)) InvalidateFrames(u, *c, true);
}

} // namespace

BOOL RedrawWindow(HWND hwnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT fuRedraw) {
    User* u = User::tryCurrent();
    if (!u) return FALSE;
    if (!hwnd) hwnd = u->desktop();
    Window* w = u->windows().find(hwnd);
    if (!w) return FALSE;
    const bool children = (fuRedraw & RDW_ALLCHILDREN) != 0;
    std::optional<gdi::Region> area = AreaNamed(lprcUpdate, hrgnUpdate);
    if (fuRedraw & RDW_INVALIDATE) {
        if (hwnd == u->desktop()) {
            // The whole screen: every window under the area repaints, the desktop too.
            RECT r = area ? area->bounds().toRect() : RECT{0, 0, u->screenWidth(), u->screenHeight()};
            InvalidateScreen(*u, gdi::Box::from(r), 0);
        } else {
            InvalidateClient(*u, *w, area ? &*area : nullptr,
                             (fuRedraw & RDW_ERASE) ? Background::Erase : Background::Keep,
                             children ? ChildUpdate::Always : ChildUpdate::UnlessClipped);
            if ((fuRedraw & RDW_FRAME) && (w = u->windows().find(hwnd))) InvalidateFrames(*u, *w, children);
        }
    } else if (fuRedraw & RDW_VALIDATE) {
        if (lprcUpdate)
            ValidateRect(hwnd, lprcUpdate);
        else
            ValidateRgn(hwnd, hrgnUpdate);
    }
    if (fuRedraw & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    else if (fuRedraw & RDW_ERASENOW)
        PaintFrameAndBackground(*u, hwnd);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwndLock) {
    User* u = User::tryCurrent();
    if (!u) return FALSE;
    if (hwndLock) {
        if (!u->windows().find(hwndLock) || (u->updateLocked && u->updateLocked != hwndLock)) return FALSE;
        u->updateLocked = hwndLock;
        return TRUE;
    }
    // What was drawn meanwhile went nowhere: the window and its children paint again in full.
    HWND was = std::exchange(u->updateLocked, HWND(0));
    if (was && u->windows().find(was))
        RedrawWindow(was, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}
