// The system palette of a palette-based screen: 256 hardware entries, the first and last ten holding
// the static colours, the rest handed to logical palettes as they are realized. A foreground
// realization frees every entry the static colours do not hold and takes first pick; background ones
// take what is still free and match the rest to the nearest colour.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/palette_object.h"
#include "gdi/surface.h"

namespace win16::gdi {

class SystemPalette {
  public:
    static constexpr int kSize = 256;
    static constexpr int kStaticEach = 10; // at each end

    SystemPalette();

    const PALETTEENTRY& entry(int index) const { return colors_[static_cast<std::size_t>(index & 0xFF)]; }
    // The entry's colour as a screen pixel, tagged with the index unless the entry is static.
    Pixel pixel(int index) const;
    // Bumped by every foreground realization that hands the entries out again: a palette mapped in an
    // earlier epoch must be realized again.
    uint64_t epoch() const { return epoch_; }
    HPALETTE foreground() const { return foreground_; }

    struct Realization {
        UINT remapped = 0;          // logical entries whose system index changed
        bool systemChanged = false; // some hardware entry got another colour or another owner
    };
    Realization realize(HPALETTE handle, PaletteObject& palette, bool foreground);
    // The hardware entries of the palette's animated entries take their new colours; answers the
    // system indexes that changed.
    std::vector<int> animate(HPALETTE handle, PaletteObject& palette, UINT start, UINT count,
                             const PALETTEENTRY* entries);
    // A palette that goes away gives its entries back (their colours stay until someone takes them).
    void release(HPALETTE handle);

    // The nearest of the static colours, and of every entry in use that is not animated.
    int nearestStatic(COLORREF color) const;
    int nearestInUse(COLORREF color) const;

    // The static colours, in system palette order: the default palette's entries.
    static std::array<PALETTEENTRY, 2 * kStaticEach> StaticColors();

  private:
    static constexpr HPALETTE kStaticOwner = 1; // no palette handle is this small

    int take(HPALETTE owner, const PALETTEENTRY& color, bool reserved);
    int exactMatch(const PALETTEENTRY& color) const;
    int nearest(COLORREF color, bool staticOnly) const;

    std::array<PALETTEENTRY, kSize> colors_{};
    std::array<HPALETTE, kSize> owner_{};
    std::array<bool, kSize> reserved_{};
    uint64_t epoch_ = 1;
    HPALETTE foreground_ = 0;
};

// Squared distance between two colours in RGB space.
int ColorDistance(const PALETTEENTRY& a, COLORREF b);

} // namespace win16::gdi
