// Drawing a run of characters of one font: glyph pixels, background cell, underline and strike-out.
#pragma once

#include <string_view>

#include "gdi/font_engine.h"
#include "gdi/painter.h"

namespace win16::gdi {

struct TextPaint {
    Pixel color = 0;
    bool opaque = false;
    Pixel background = 0;
};

// Draws text with its pen at x and its baseline at `baseline` (surface coordinates). `advances`, when
// given, replaces each character's advance. Answers the total advance.
int DrawGlyphs(Painter& painter, const RealizedFont& font, int x, int baseline, std::string_view text,
               const TextPaint& paint, const INT* advances = nullptr);

// The one-pixel line under characters, where a mnemonic or an underlined font puts it.
void DrawUnderline(Painter& painter, const RealizedFont& font, int x0, int x1, int baseline, Pixel color);

} // namespace win16::gdi
