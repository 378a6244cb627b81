// The font a control draws with (WM_SETFONT, or the system font) and the measures taken from it.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16::user::controls {

struct FontMeasures {
    INT height = 16; // one line
    INT average = 8; // an average character
};

// font 0 means the system font.
HFONT FontOrSystem(HFONT font);
FontMeasures MeasureFont(HFONT font);
// Width of text in font, measured on the screen.
INT TextWidth(HFONT font, const std::string& text);

} // namespace win16::user::controls
