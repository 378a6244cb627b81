#include "gdi/painter.h"

#include <algorithm>
#include <cstring>

#include "win16/gdi.h"

namespace win16::gdi {

namespace {

void invertRow(Pixel* row, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        row[x] ^= kColorBits;
}

} // namespace

Pattern Pattern::hatch(int style, Pixel foreground, Pixel background, bool transparent) {
    Pattern p;
    p.solid = false;
    p.foreground = foreground;
    p.background = background;
    p.transparentBackground = transparent;
    for (int y = 0; y < 8; ++y) {
        uint8_t horizontal = y == 7 ? 0xFF : 0;
        uint8_t vertical = 0x01;
        uint8_t forward = static_cast<uint8_t>(0x80 >> y);
        uint8_t backward = static_cast<uint8_t>(0x01 << y);
        switch (style) {
        case HS_HORIZONTAL: p.rows[y] = horizontal; break;
        case HS_VERTICAL: p.rows[y] = vertical; break;
        case HS_FDIAGONAL: p.rows[y] = forward; break;
        case HS_BDIAGONAL: p.rows[y] = backward; break;
        case HS_CROSS: p.rows[y] = horizontal | vertical; break;
        default: p.rows[y] = forward | backward; break;
        }
    }
    return p;
}

Painter::Painter(Surface& surface, const Region& clip) : surface_(surface), clip_(clip, surface.bounds()) {}

Painter::Painter(Surface& surface, const Region& clip, const Box& within)
    : surface_(surface), clip_(clip, within.intersect(surface.bounds())) {}

void Painter::fill(const Box& box, const Pattern& pattern, BYTE rop) {
    if (pattern.null && RopUsesPattern(rop)) return;
    const bool copies = pattern.solid && rop == RopIndex(PATCOPY);
    for (const Box& c : clip_.boxes()) {
        Box b = c.intersect(box);
        if (b.empty()) continue;
        if (copies) {
            // Every row of a solid fill is the same: the first is filled, the others copied from it with
            // the wide stores the library's copy uses.
            patternSpan(b.top, b.left, b.right, pattern, rop);
            const Pixel* first = surface_.row(b.top) + b.left;
            const std::size_t bytes = static_cast<std::size_t>(b.right - b.left) * sizeof(Pixel);
            for (int y = b.top + 1; y < b.bottom; ++y)
                std::memcpy(surface_.row(y) + b.left, first, bytes);
            continue;
        }
        for (int y = b.top; y < b.bottom; ++y)
            patternSpan(y, b.left, b.right, pattern, rop);
    }
    surface_.touch();
}

void Painter::patternSpan(int y, int x0, int x1, const Pattern& pat, BYTE rop) {
    Pixel* row = surface_.row(y);
    const bool solid = pat.solid;
    if (solid && rop == RopIndex(PATCOPY)) {
        // Whole pixels, so that a palette tag (surface.h) stays.
        std::fill(row + x0, row + x1, pat.foreground);
        return;
    }
    switch (rop) {
    case RopIndex(BLACKNESS): std::fill(row + x0, row + x1, Pixel{0}); return;
    case RopIndex(WHITENESS): std::fill(row + x0, row + x1, kColorBits); return;
    case RopIndex(DSTINVERT): invertRow(row, x0, x1); return;
    default: break;
    }
    const DestinationRop onForeground(rop, pat.foreground, 0);
    if (solid) {
        for (int x = x0; x < x1; ++x)
            row[x] = onForeground(row[x]);
        return;
    }
    const DestinationRop onBackground(rop, pat.background, 0);
    for (int x = x0; x < x1; ++x) {
        if (pat.isSet(x, y))
            row[x] = onForeground(row[x]);
        else if (!pat.transparentBackground)
            row[x] = onBackground(row[x]);
    }
}

void Painter::invert(const Box& box) {
    for (const Box& c : clip_.boxes()) {
        Box b = c.intersect(box);
        if (b.empty()) continue;
        for (int y = b.top; y < b.bottom; ++y)
            invertRow(surface_.row(y), b.left, b.right);
    }
    surface_.touch();
}

void Painter::pixel(int x, int y, Pixel pen, int rop2) {
    if (!clip_.contains(x, y)) return;
    Pixel& p = surface_.row(y)[x];
    p = Rop2(rop2, p, pen);
    surface_.touch();
}

void Painter::span(int y, int x0, int x1, Pixel pen, int rop2) {
    for (const Box& c : clip_.boxes()) {
        if (c.top > y) break;
        if (y >= c.bottom) continue;
        const int a = std::max(x0, c.left), b = std::min(x1, c.right);
        if (a >= b) continue;
        Pixel* row = surface_.row(y);
        if (rop2 == R2_COPYPEN)
            std::fill(row + a, row + b, pen);
        else
            for (int x = a; x < b; ++x)
                row[x] = Rop2(rop2, row[x], pen);
    }
    surface_.touch();
}

} // namespace win16::gdi
