// The printed page at 150 dots per inch, all of it printable, upright or turned on its side, on one of
// the paper sizes the printer takes. A Legal page is about 11 MB of pixels, so a printer DC holds at
// most one.
#pragma once

#include <optional>

#include "win16/types.h"

namespace win16::gdi {

enum class Orientation { Portrait, Landscape };

struct PageFormat {
    int dpi = 150;
    int width = 1275;  // 8.5 in
    int height = 1650; // 11 in
    int widthMm = 215;
    int heightMm = 279;

    // The page of a DMPAPER_ paper size; nothing for one the printer does not take.
    static std::optional<PageFormat> ForPaper(INT paper, Orientation orientation = Orientation::Portrait);
};

} // namespace win16::gdi
