#include "gdi/text_render.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace win16::gdi {

namespace {

// The glyph's runs with the pen at (x, baseline), each cut to `within` unless the glyph lies inside it.
void BlitRuns(Surface& s, const Glyph& g, int x, int baseline, Pixel color, const Box& within, bool whole) {
    // Rows are one stride apart: the pen's place is worked out once, not once a run.
    Pixel* const pixels = s.row(0);
    const std::ptrdiff_t stride = s.width(), origin = baseline * stride + x;
    for (const GlyphRun& r : g.runs) {
        int x0 = r.x0, x1 = r.x1;
        if (!whole) {
            const int y = baseline + r.y;
            if (y < within.top || y >= within.bottom) continue;
            x0 = std::max(x0, within.left - x);
            x1 = std::min(x1, within.right - x);
            if (x0 >= x1) continue;
        }
        // Runs are a few pixels long: a plain loop beats a vectorised fill's set-up.
        Pixel* p = pixels + (origin + r.y * stride);
#pragma GCC unroll 4
        for (int px = x0; px < x1; ++px)
            p[px] = color;
    }
}

// A whole glyph from its row masks: one pass over each row's set bits, so a loop ends once a row
// instead of once a run.
void BlitMasks(Surface& s, const Glyph& g, const Box& at, Pixel color) {
    for (int r = 0; r < at.bottom - at.top; ++r) {
        Pixel* p = s.row(at.top + r) + at.left;
        for (uint32_t mask = g.rowMasks[static_cast<std::size_t>(r)]; mask; mask &= mask - 1)
            p[std::countr_zero(mask)] = color;
    }
}

// Fast when the whole character falls inside one clip box, which is the usual case.
void DrawGlyph(Painter& painter, const Glyph& g, int x, int baseline, Pixel color) {
    const Box glyphBox{x + g.box.left, baseline + g.box.top, x + g.box.right, baseline + g.box.bottom};
    if (glyphBox.empty()) return;
    for (const Box& c : painter.clip().boxes()) {
        if (c.top > glyphBox.bottom) break;
        const Box hit = c.intersect(glyphBox);
        if (hit.empty()) continue;
        const bool whole = hit == glyphBox;
        if (whole && !g.rowMasks.empty()) {
            BlitMasks(painter.surface(), g, glyphBox, color);
            return;
        }
        BlitRuns(painter.surface(), g, x, baseline, color, c, whole);
        if (whole) return;
    }
}

} // namespace

int DrawGlyphs(Painter& painter, const RealizedFont& font, int x, int baseline, std::string_view text,
               const TextPaint& paint, const INT* advances) {
    const TEXTMETRIC& tm = font.metrics();
    int total = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        total += advances ? advances[i] : font.advance(static_cast<BYTE>(text[i]));
    if (paint.opaque)
        painter.fill(Box{x, baseline - tm.tmAscent, x + total, baseline + tm.tmDescent},
                     Pattern::solidColor(paint.background), 0xF0);
    const Pixel color = paint.color & kColorBits;
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = font.glyph(static_cast<BYTE>(text[i]));
        DrawGlyph(painter, g, pen, baseline, color);
        pen += advances ? advances[i] : g.advance;
    }
    if (font.underline()) DrawUnderline(painter, font, x, x + total, baseline, color);
    if (font.strikeOut()) painter.span(baseline - tm.tmAscent / 3, x, x + total, color, R2_COPYPEN);
    painter.surface().touch();
    return total;
}

void DrawUnderline(Painter& painter, const RealizedFont& font, int x0, int x1, int baseline, Pixel color) {
    const int y = baseline + std::min<int>(1, font.metrics().tmDescent - 1);
    painter.span(y, x0, x1, color, R2_COPYPEN);
}

} // namespace win16::gdi
