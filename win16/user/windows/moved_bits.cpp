// A window that moves with its size kept takes its picture along: what showed of it before and still
// shows at the new place is copied on the screen, so a window dragged in the clear repaints nothing. A
// client sized in place keeps what it showed the same way, without a copy.
#include "gdi/gdi_layer.h"
#include "user/windows/window_manager.h"

namespace win16::user {

gdi::Region ShowingPart(const Window& w) {
    auto* gdi = gdi::Gdi::tryCurrent();
    if (!gdi || !gdi->windowSurfaces()) return {};
    return gdi->windowSurfaces()
        ->visibleRegion(w.hwnd, gdi::WindowArea::Window, gdi::Children::Drawn)
        .intersect(gdi->screen().bounds());
}

void MoveBits(User& u, Window& w, const gdi::Region& shown, const gdi::Region& keep, int dx, int dy) {
    const gdi::Region showing = ShowingPart(w);
    gdi::Region kept = keep;
    kept.offset(dx, dy);
    kept = kept.intersect(showing);
    if (auto* gdi = gdi::Gdi::tryCurrent(); gdi && !kept.empty() && (dx || dy))
        gdi->screen().move(kept, dx, dy);
    // A pending update is kept in the window's own coordinates, so it went along with the bits.
    InvalidateTree(u, w, showing.subtract(kept));
    InvalidateScreen(u, shown.subtract(showing), w.hwnd);
}

} // namespace win16::user
