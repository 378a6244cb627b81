// Pixel work on one surface within one clip (surface coordinates). Every write goes through the clip, so
// nothing outside it, and nothing outside the surface, is ever touched.
#pragma once

#include <cstdint>

#include "gdi/clip_area.h"
#include "gdi/raster.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace win16::gdi {

// A brush as it is applied: one colour, or an 8x8 hatch of the brush colour over the background.
struct Pattern {
    bool null = false;
    bool solid = true;
    bool transparentBackground = false;
    Pixel foreground = 0;
    Pixel background = 0;
    uint8_t rows[8] = {};

    bool isSet(int x, int y) const { return solid || ((rows[y & 7] >> (7 - (x & 7))) & 1); }
    Pixel at(int x, int y) const { return isSet(x, y) ? foreground : background; }
    static Pattern solidColor(Pixel p) {
        Pattern pat;
        pat.foreground = p;
        return pat;
    }
    static Pattern hatch(int style, Pixel foreground, Pixel background, bool transparent);
};

class Painter {
  public:
    Painter(Surface& surface, const Region& clip);
    // The clip narrowed to a box as well.
    Painter(Surface& surface, const Region& clip, const Box& within);

    // Applies a ternary ROP with `pattern` and no source over the box.
    void fill(const Box& box, const Pattern& pattern, BYTE rop);
    void invert(const Box& box);
    void pixel(int x, int y, Pixel pen, int rop2);
    // [x0, x1) on row y.
    void span(int y, int x0, int x1, Pixel pen, int rop2);
    void patternSpan(int y, int x0, int x1, const Pattern& pattern, BYTE rop);
    bool visible(int x, int y) const { return clip_.contains(x, y); }

    Surface& surface() { return surface_; }
    const ClipArea& clip() const { return clip_; }

  private:
    Surface& surface_;
    ClipArea clip_;
};

} // namespace win16::gdi
