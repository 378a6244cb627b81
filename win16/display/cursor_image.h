// A mouse cursor: image and AND mask as an icon has them, and the hot spot that follows the pointer.
// The backend draws it over the framebuffer when it shows the screen; it is never drawn into it.
#pragma once

#include <vector>

#include "gdi/surface.h"

namespace win16::display {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<gdi::Pixel> image;
    std::vector<uint8_t> mask; // 1 keeps the screen pixel

    // The standard arrow.
    static CursorImage arrow();
};

// Draws the cursor with its hot spot at (x, y) onto `target`, clipped to it.
void DrawCursor(gdi::Surface& target, const CursorImage& cursor, int x, int y);

} // namespace win16::display
