// A 32-bit pixel buffer: the screen framebuffer, or a bitmap selected into a memory DC. Pixels are
// 0x00RRGGBB, the order the display backends upload.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/region.h"
#include "win16/types.h"

namespace win16::gdi {

using Pixel = uint32_t;

inline constexpr Pixel PixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
// What a COLORREF keeps: the RGB and the byte that says PALETTEINDEX (1) or PALETTERGB (2).
inline constexpr COLORREF kColorRefBits = 0x03FFFFFF;

// On a palette screen the top byte of a pixel drawn with a system palette entry that programs own names
// that entry, so animating it can recolour exactly its pixels; plain fills keep it, ROPs drop it.
inline constexpr int PaletteTag(Pixel p) {
    return static_cast<int>(p >> 24);
}

inline constexpr COLORREF ColorFromPixel(Pixel p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    Box bounds() const { return {0, 0, width_, height_}; }
    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::vector<Pixel>& pixels() const { return pixels_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Pixel at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, Pixel p) { row(y)[x] = p; }

    // Each pixel of `to` takes the one (dx, dy) away from it, as it was before the move; `to` and what it
    // is moved from lie within the surface. Scrolling copies this way instead of through a buffer.
    void move(const Region& to, int dx, int dy);

    // Increments on every change, so a backend presents only when something was drawn.
    uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    uint64_t generation_ = 0;
};

} // namespace win16::gdi
