// The printed page: US Letter at 150 dots per inch, all of it printable, upright or turned on its side.
// One page is about 8 MB of pixels, so a printer DC holds at most one.
#pragma once

namespace win16::gdi {

struct PageFormat {
    int dpi = 150;
    int width = 1275;  // 8.5 in
    int height = 1650; // 11 in
    static PageFormat landscape() { return PageFormat{150, 1650, 1275}; }
    int widthMm() const { return width * 254 / (dpi * 10); }
    int heightMm() const { return height * 254 / (dpi * 10); }
};

} // namespace win16::gdi
