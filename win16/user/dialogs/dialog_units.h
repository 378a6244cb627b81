// Dialog units: a quarter of the dialog font's average character width across, an eighth of its height
// down.
#pragma once

#include "win16/types.h"

namespace win16::user {

struct DialogUnits {
    INT baseX = 8;
    INT baseY = 16;
    INT toPixelsX(INT units) const { return static_cast<INT>((static_cast<LONG>(units) * baseX) / 4); }
    INT toPixelsY(INT units) const { return static_cast<INT>((static_cast<LONG>(units) * baseY) / 8); }
    RECT toPixels(const RECT& r) const {
        return RECT{toPixelsX(r.left), toPixelsY(r.top), toPixelsX(r.right), toPixelsY(r.bottom)};
    }
};

// The units of a font (0: the system font), measured on the screen.
DialogUnits UnitsOfFont(HFONT font);

} // namespace win16::user
