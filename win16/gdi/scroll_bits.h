// Scrolling on a surface: the bits of an area that show moved by (dx, dy) in place, and what the move
// leaves to be painted. ScrollDC and ScrollWindow both scroll this way.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"

namespace win16::gdi {

// Moves the bits of `area` that lie in `shows` by (dx, dy), writing only within `limit` and `shows`.
// Answers the part of area and limit that shows but got no bits: uncovered, or its source did not show.
// Everything in surface coordinates; `shows` lies within the surface.
Region ScrollBits(Surface& surface, const Region& shows, const Box& area, const Box& limit, int dx, int dy);

} // namespace win16::gdi
