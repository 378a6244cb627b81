// DrawText's layout: mnemonic prefixes, tab expansion, line ends and word breaks, worked out on the
// font's own advances so that the lines it measures are the lines it draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/font_engine.h"

namespace win16::gdi {

struct LaidChar {
    char ch;
    bool underlined; // the character after an '&'
    int x;           // pen position within the line
    int advance;     // tabs take the room to the next stop
};

struct TextLine {
    std::vector<LaidChar> chars;
    int width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int lineHeight = 0;
    int widest = 0;
};

// `width` is the rectangle's width, used for DT_WORDBREAK. A word wider than the width keeps its line to
// itself and is cut at the edge when drawn.
TextLayout LayoutText(const RealizedFont& font, std::string_view text, int width, UINT format);

} // namespace win16::gdi
