#include "gdi/scroll_bits.h"

namespace win16::gdi {

Region ScrollBits(Surface& surface, const Region& shows, const Box& area, const Box& limit, int dx, int dy) {
    Region moved, left;
    if (shows.boxes().size() == 1) {
        // Nothing covers it: boxes, without the region arithmetic.
        const Box only = shows.boxes().front();
        const Box source = only.intersect(area), allowed = only.intersect(limit);
        const Box to =
            Box{source.left + dx, source.top + dy, source.right + dx, source.bottom + dy}.intersect(allowed);
        if (!to.empty()) moved = Region(to);
        const Box kept = source.intersect(allowed);
        if (!kept.empty()) left = Region(kept).subtract(moved);
    } else {
        const Region source = shows.intersect(area), allowed = shows.intersect(limit);
        moved = source;
        moved.offset(dx, dy);
        moved = moved.intersect(allowed);
        left = source.intersect(allowed).subtract(moved);
    }
    surface.move(moved, dx, dy);
    return left;
}

} // namespace win16::gdi
