// The printed page: US Letter at 150 dots per inch, all of it printable, upright or on its side. One page is
// about 8 MB of pixels, so a printer DC holds at most one.
#pragma once

#include <utility>

namespace win16::gdi {

struct PageFormat {
    int dpi = 150;
    int width = 1275;  // 8.5 in
    int height = 1650; // 11 in
    int widthMm() const { return width * 254 / (dpi * 10); }
    int heightMm() const { return height * 254 / (dpi * 10); }

    // The same sheet turned on its side.
    static PageFormat landscape() {
        PageFormat f;
        std::swap(f.width, f.height);
        return f;
    }
};

} // namespace win16::gdi
