// Where Tile and Cascade put an MDI client's children: pure geometry over the client's area, so that the
// layouts can be checked without a desktop.
#pragma once

#include <vector>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user::mdi {

enum class TileDirection : BYTE {
    Vertical,   // side by side in columns, each window tall
    Horizontal, // one above another in rows, each window wide
};

// `count` windows in a grid over area: ceil(sqrt(count)) columns (rows when horizontal), the windows
// shared out among them so that the later ones hold one more; every pixel of area is covered once.
std::vector<RECT> TileRects(const RECT& area, int count, TileDirection direction);

// `count` windows stepped down and right by `step` from area's top-left corner, all of one size: as many
// steps as keep each window at least half of area tall and wide, the cascade starting again at the
// corner after that. The last rectangle is the front one.
std::vector<RECT> CascadeRects(const RECT& area, int count, INT step);

} // namespace win16::user::mdi
