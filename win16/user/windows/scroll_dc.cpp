// ScrollDC: the bits of a rectangle of a DC moved by (dx, dy) on the surface itself, and what the move
// leaves to be painted. Only bits that show through the DC are taken: a part whose source was covered
// or outside the window is not copied and is reported with the uncovered part.
#include "gdi/dc_access.h"
#include "gdi/scroll_bits.h"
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
    gdi::Region left = gdi::ScrollBits(a->surface, shows, area, limit, dx, dy);
    left.offset(-a->dc.toSurfaceX(0), -a->dc.toSurfaceY(0));
    if (update)
        if (auto* r = a->gdi.handles().get<gdi::RegionObject>(update)) r->region = left;
    if (updateRect) *updateRect = left.empty() ? RECT{} : left.bounds().toRect();
    return TRUE;
}
