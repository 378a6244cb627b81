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

// The children a RedrawWindow takes in: by default those the window does not clip out, and theirs
// likewise; RDW_NOCHILDREN and RDW_ALLCHILDREN override WS_CLIPCHILDREN either way.
ChildUpdate ChildrenTakenIn(UINT flags) {
    if (flags & RDW_NOCHILDREN) return ChildUpdate::None;
    return (flags & RDW_ALLCHILDREN) ? ChildUpdate::Always : ChildUpdate::UnlessClipped;
}

// RDW_FRAME: the frame repaints where the area (client coordinates; none: all of it) reaches it.
void InvalidateFrameOf(User& u, Window& w, const std::optional<gdi::Region>& area) {
    if (!area) {
        InvalidateFrame(w, nullptr);
    } else {
        const int dx = w.clientRect.left - w.windowRect.left, dy = w.clientRect.top - w.windowRect.top;
        gdi::Region part = *area;
        part.offset(dx, dy);
        part = part.subtract(gdi::Box{dx, dy, dx + w.clientRect.right - w.clientRect.left,
                                      dy + w.clientRect.bottom - w.clientRect.top});
        if (part.empty()) return;
        InvalidateFrame(w, &part);
    }
    PaintChanged(u, w);
}

// RDW_NOERASE, RDW_NOINTERNALPAINT and, with RDW_VALIDATE, RDW_NOFRAME: what the windows had pending goes.
void DropPending(User& u, Window& top, UINT flags, ChildUpdate children) {
    const bool frames = (flags & RDW_NOFRAME) && (flags & RDW_VALIDATE);
    if (!frames && !(flags & (RDW_NOERASE | RDW_NOINTERNALPAINT))) return;
    for (HWND h : UpdateTree(u, top, children)) {
        Window* w = u.windows().find(h);
        if (flags & RDW_NOERASE) w->erasePending = false;
        if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
        if (frames) {
            w->ncPaintPending = false;
            w->ncUpdate = gdi::Region();
        }
        PaintChanged(u, *w);
    }
}

} // namespace

BOOL RedrawWindow(HWND hwnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT fuRedraw) {
    User* u = User::tryCurrent();
    if (!u) return FALSE;
    if (!hwnd) hwnd = u->desktop();
    Window* w = u->windows().find(hwnd);
    if (!w) return FALSE;
    const bool desktop = hwnd == u->desktop();
    const ChildUpdate children = ChildrenTakenIn(fuRedraw);
    std::optional<gdi::Region> area = AreaNamed(lprcUpdate, hrgnUpdate);
    if (fuRedraw & RDW_INVALIDATE) {
        if (desktop) {
            // The whole screen: every window under the area repaints, the desktop too.
            RECT r = area ? area->bounds().toRect() : RECT{0, 0, u->screenWidth(), u->screenHeight()};
            InvalidateScreen(*u, gdi::Box::from(r), 0);
        } else {
            InvalidateClient(*u, *w, area ? &*area : nullptr,
                             (fuRedraw & RDW_ERASE) ? Background::Erase : Background::Keep, children);
            if (fuRedraw & RDW_FRAME) InvalidateFrameOf(*u, *w, area);
        }
    } else if (fuRedraw & RDW_VALIDATE) {
        ValidateClient(*u, *w, area ? &*area : nullptr, children);
    }
    DropPending(*u, *w, fuRedraw, children);
    if (fuRedraw & RDW_INTERNALPAINT) SetInternalPaint(*u, *w, true);
    // What the desktop invalidates is the screen's, so every window there paints now too.
    const ChildUpdate painted = desktop && children != ChildUpdate::None ? ChildUpdate::Always : children;
    if (fuRedraw & RDW_UPDATENOW)
        PaintPendingNow(*u, hwnd, PaintNow::Everything, painted);
    else if (fuRedraw & RDW_ERASENOW)
        PaintPendingNow(*u, hwnd, PaintNow::FrameAndBackground, painted);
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
