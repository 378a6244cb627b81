#include "gdi/icon_image.h"

#include <cmath>
#include <cstring>

#include "gdi/font_engine.h"
#include "win16/constants.h"

namespace win16::gdi {

namespace {

class Reader {
  public:
    explicit Reader(std::span<const BYTE> bytes) : bytes_(bytes) {}
    bool has(std::size_t offset, std::size_t n) const {
        return offset <= bytes_.size() && n <= bytes_.size() - offset;
    }
    WORD word(std::size_t o) const { return static_cast<WORD>(bytes_[o] | (bytes_[o + 1] << 8)); }
    DWORD dword(std::size_t o) const { return word(o) | (static_cast<DWORD>(word(o + 2)) << 16); }
    BYTE byte(std::size_t o) const { return bytes_[o]; }

  private:
    std::span<const BYTE> bytes_;
};

} // namespace

Pixel VgaColor(int index) {
    static constexpr Pixel kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return kVga[index & 15];
}

std::optional<IconObject> ReadIconImage(std::span<const BYTE> bytes, std::string& error) {
    Reader r(bytes);
    if (!r.has(0, 40)) {
        error = "icon image shorter than its header";
        return std::nullopt;
    }
    const DWORD headerSize = r.dword(0);
    const int32_t width = static_cast<int32_t>(r.dword(4));
    const int32_t doubledHeight = static_cast<int32_t>(r.dword(8));
    const WORD planes = r.word(12);
    const WORD bits = r.word(14);
    const DWORD compression = r.dword(16);
    const DWORD colorsUsed = r.dword(32);
    if (headerSize < 40 || headerSize > bytes.size()) {
        error = "bad icon header size";
        return std::nullopt;
    }
    if (width < 1 || width > kMaxIconSide || doubledHeight < 2 || doubledHeight > 2 * kMaxIconSide ||
        doubledHeight % 2 != 0) {
        error = "bad icon size";
        return std::nullopt;
    }
    if (planes != 1 || compression != 0 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        error = "unsupported icon format";
        return std::nullopt;
    }
    const int height = doubledHeight / 2;
    std::size_t colors = 0;
    if (bits <= 8) {
        const std::size_t full = std::size_t{1} << bits;
        colors = colorsUsed == 0 ? full : colorsUsed;
        if (colors > full) {
            error = "too many icon colours";
            return std::nullopt;
        }
    }
    const std::size_t tableAt = headerSize;
    const std::size_t xorAt = tableAt + colors * 4;
    const std::size_t xorStride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t andAt = xorAt + xorStride * height;
    const std::size_t andStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    if (!r.has(tableAt, colors * 4) || !r.has(xorAt, xorStride * height) ||
        !r.has(andAt, andStride * height)) {
        error = "icon image cut short";
        return std::nullopt;
    }
    IconObject icon;
    icon.width = width;
    icon.height = height;
    icon.hotX = width / 2;
    icon.hotY = height / 2;
    icon.image.resize(static_cast<std::size_t>(width) * height);
    icon.mask.resize(icon.image.size());
    auto paletteColor = [&](std::size_t i) -> Pixel {
        if (i >= colors) return 0;
        const std::size_t o = tableAt + i * 4;
        return (static_cast<Pixel>(r.byte(o + 2)) << 16) | (static_cast<Pixel>(r.byte(o + 1)) << 8) |
               r.byte(o);
    };
    for (int y = 0; y < height; ++y) {
        const std::size_t xorRow = xorAt + xorStride * (height - 1 - y);
        const std::size_t andRow = andAt + andStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            Pixel p = 0;
            switch (bits) {
            case 1: p = paletteColor((r.byte(xorRow + x / 8) >> (7 - x % 8)) & 1); break;
            case 4: p = paletteColor((r.byte(xorRow + x / 2) >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: p = paletteColor(r.byte(xorRow + x)); break;
            default: {
                const std::size_t o = xorRow + static_cast<std::size_t>(x) * (bits / 8);
                p = (static_cast<Pixel>(r.byte(o + 2)) << 16) | (static_cast<Pixel>(r.byte(o + 1)) << 8) |
                    r.byte(o);
            }
            }
            const std::size_t k = static_cast<std::size_t>(y) * width + x;
            icon.image[k] = p;
            icon.mask[k] = (r.byte(andRow + x / 8) >> (7 - x % 8)) & 1;
        }
    }
    return icon;
}

std::optional<WORD> PickGroupIcon(std::span<const BYTE> bytes, std::string& error) {
    Reader r(bytes);
    if (!r.has(0, 6) || r.word(0) != 0 || r.word(2) != 1) {
        error = "not an icon group";
        return std::nullopt;
    }
    const WORD count = r.word(4);
    if (count == 0 || !r.has(6, static_cast<std::size_t>(count) * 14)) {
        error = "icon group cut short";
        return std::nullopt;
    }
    std::optional<WORD> best;
    long bestScore = 0;
    for (WORD i = 0; i < count; ++i) {
        const std::size_t o = 6 + static_cast<std::size_t>(i) * 14;
        const int w = r.byte(o) ? r.byte(o) : 256, h = r.byte(o + 1) ? r.byte(o + 1) : 256;
        const int bitCount = r.word(o + 6);
        const int colorCount = r.byte(o + 2);
        const int depth = bitCount ? bitCount : (colorCount == 16 ? 4 : colorCount == 2 ? 1 : 8);
        long score = std::abs(w - 32) * 100 + std::abs(h - 32) * 100 + std::abs(depth - 4);
        if (!best || score < bestScore) {
            best = r.word(o + 12);
            bestScore = score;
        }
    }
    return best;
}

namespace {

// A 32x32 canvas for the standard icons; transparent until painted.
struct Canvas {
    IconObject icon;
    Canvas() {
        icon.hotX = icon.hotY = 16;
        icon.image.assign(32 * 32, 0);
        icon.mask.assign(32 * 32, 1);
    }
    void put(int x, int y, Pixel p) {
        if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
        icon.image[y * 32 + x] = p;
        icon.mask[y * 32 + x] = 0;
    }
    void box(int l, int t, int r, int b, Pixel p) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                put(x, y, p);
    }
    void disc(double cx, double cy, double radius, Pixel fill, Pixel edge) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= radius) put(x, y, d > radius - 1.2 ? edge : fill);
            }
    }
    void glyph(FontEngine& fonts, char ch, Pixel color) {
        LOGFONT lf = FontEngine::dialogLogFont(8);
        lf.lfHeight = -22;
        lf.lfWeight = FW_BOLD;
        auto font = fonts.realize(lf);
        const Glyph& g = font->glyph(static_cast<BYTE>(ch));
        const int x = (32 - g.advance) / 2, baseline = 24;
        for (const GlyphRun& run : g.runs)
            for (int px = run.x0; px < run.x1; ++px)
                put(x + px, baseline + run.y, color);
    }
};

} // namespace

std::optional<IconObject> StandardIcon(WORD id, FontEngine& fonts) {
    constexpr Pixel black = 0x000000, white = 0xFFFFFF, navy = 0x000080, red = 0xFF0000, blue = 0x0000FF;
    Canvas c;
    switch (id) {
    case IDI_APPLICATION:
        c.box(2, 4, 30, 28, black);
        c.box(3, 5, 29, 27, white);
        c.box(3, 5, 29, 9, navy);
        break;
    case IDI_HAND:
        c.disc(16, 16, 15, red, black);
        for (int i = 0; i < 14; ++i) {
            c.box(9 + i, 9 + i, 11 + i, 11 + i, white);
            c.box(21 - i, 9 + i, 23 - i, 11 + i, white);
        }
        break;
    case IDI_QUESTION:
        c.disc(16, 16, 15, white, black);
        c.glyph(fonts, '?', black);
        break;
    case IDI_EXCLAMATION:
        c.disc(16, 16, 15, white, black);
        c.glyph(fonts, '!', black);
        break;
    case IDI_ASTERISK:
        c.disc(16, 16, 15, white, black);
        c.glyph(fonts, 'i', blue);
        break;
    default: return std::nullopt;
    }
    return c.icon;
}

} // namespace win16::gdi
