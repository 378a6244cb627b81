// ScrollDC: the bits of a rectangle of a DC moved by (dx, dy) on the surface itself, and what the move
// leaves to be painted. Only bits that show through the DC are taken: a part whose source was covered
// or outside the window is not copied and is reported with the uncovered part.
#include "gdi/dc_access.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace win16;

BOOL ScrollDC(HDC hdc, INT dx, INT dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    const gdi::Region& shows = a->gdi.clipOf(a->dc);
    const gdi::Box area = scroll ? a->dc.toSurface(gdi::Box::from(*scroll)) : shows.bounds();
    const gdi::Box limit = clip ? a->dc.toSurface(gdi::Box::from(*clip)) : shows.bounds();
    gdi::Region moved, left;
    if (shows.boxes().size() == 1) {
        // A window nothing covers: boxes, without the region arithmetic.
        const gdi::Box only = shows.boxes().front();
        const gdi::Box source = only.intersect(area), allowed = only.intersect(limit);
        const gdi::Box to =
            gdi::Box{source.left + dx, source.top + dy, source.right + dx, source.bottom + dy}.intersect(
                allowed);
        if (!to.empty()) moved = gdi::Region(to);
        const gdi::Box kept = source.intersect(allowed);
        if (!kept.empty()) left = gdi::Region(kept).subtract(moved);
    } else {
        const gdi::Region source = shows.intersect(area), allowed = shows.intersect(limit);
        moved = source;
        moved.offset(dx, dy);
        moved = moved.intersect(allowed);
        left = source.intersect(allowed).subtract(moved);
    }
    a->surface.move(moved, dx, dy);
    left.offset(-a->dc.toSurfaceX(0), -a->dc.toSurfaceY(0));
    if (update)
        if (auto* r = a->gdi.handles().get<gdi::RegionObject>(update)) r->region = left;
    if (updateRect) *updateRect = left.empty() ? RECT{} : left.bounds().toRect();
    return TRUE;
}
