#include "gdi/system_palette.h"

#include <limits>

namespace win16::gdi {

namespace {

constexpr PALETTEENTRY Entry(BYTE r, BYTE g, BYTE b) {
    return PALETTEENTRY{r, g, b, 0};
}

bool IsStaticIndex(int i) {
    return i < SystemPalette::kStaticEach || i >= SystemPalette::kSize - SystemPalette::kStaticEach;
}

bool SameColor(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

COLORREF ToColor(const PALETTEENTRY& e) {
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

} // namespace

int ColorDistance(const PALETTEENTRY& a, COLORREF b) {
    const int dr = a.peRed - GetRValue(b), dg = a.peGreen - GetGValue(b), db = a.peBlue - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

std::array<PALETTEENTRY, 2 * SystemPalette::kStaticEach> SystemPalette::StaticColors() {
    return {Entry(0, 0, 0),       Entry(128, 0, 0),     Entry(0, 128, 0),     Entry(128, 128, 0),
            Entry(0, 0, 128),     Entry(128, 0, 128),   Entry(0, 128, 128),   Entry(192, 192, 192),
            Entry(192, 220, 192), Entry(166, 202, 240), Entry(255, 251, 240), Entry(160, 160, 164),
            Entry(128, 128, 128), Entry(255, 0, 0),     Entry(0, 255, 0),     Entry(255, 255, 0),
            Entry(0, 0, 255),     Entry(255, 0, 255),   Entry(0, 255, 255),   Entry(255, 255, 255)};
}

SystemPalette::SystemPalette() {
    const auto statics = StaticColors();
    for (int i = 0; i < kStaticEach; ++i) {
        colors_[i] = statics[i];
        colors_[kSize - kStaticEach + i] = statics[kStaticEach + i];
        owner_[i] = owner_[kSize - kStaticEach + i] = kStaticOwner;
    }
}

Pixel SystemPalette::pixel(int index) const {
    const Pixel rgb = PixelFromColor(ToColor(entry(index)));
    return IsStaticIndex(index & 0xFF) ? rgb : rgb | (static_cast<Pixel>(index & 0xFF) << 24);
}

int SystemPalette::take(HPALETTE owner, const PALETTEENTRY& color, bool reserved) {
    for (int i = kStaticEach; i < kSize - kStaticEach; ++i) {
        if (owner_[i] != 0) continue;
        owner_[i] = owner;
        reserved_[i] = reserved;
        colors_[i] = PALETTEENTRY{color.peRed, color.peGreen, color.peBlue, 0};
        return i;
    }
    return -1;
}

int SystemPalette::exactMatch(const PALETTEENTRY& color) const {
    for (int i = 0; i < kSize; ++i)
        if (owner_[i] != 0 && !reserved_[i] && SameColor(colors_[i], color)) return i;
    return -1;
}

int SystemPalette::nearest(COLORREF color, bool staticOnly) const {
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < kSize; ++i) {
        if (staticOnly ? !IsStaticIndex(i) : (owner_[i] == 0 || reserved_[i])) continue;
        const int d = ColorDistance(colors_[i], color);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int SystemPalette::nearestStatic(COLORREF color) const {
    return nearest(color, true);
}

int SystemPalette::nearestInUse(COLORREF color) const {
    return nearest(color, false);
}

SystemPalette::Realization SystemPalette::realize(HPALETTE handle, PaletteObject& palette, bool foreground) {
    const bool current = palette.mapped(epoch_);
    // Realizing again what is already in place changes nothing, so programs that realize on every
    // WM_PALETTECHANGED come to rest.
    if (current && palette.background == !foreground && (!foreground || foreground_ == handle)) return {};

    const std::vector<BYTE> before = current ? palette.mapping : std::vector<BYTE>{};
    const auto colorsBefore = colors_;
    const auto ownersBefore = owner_;
    if (foreground) {
        for (int i = kStaticEach; i < kSize - kStaticEach; ++i) {
            owner_[i] = 0;
            reserved_[i] = false;
        }
        ++epoch_;
        foreground_ = handle;
    } else {
        release(handle);
    }

    palette.mapping.assign(palette.entries.size(), 0);
    for (std::size_t n = 0; n < palette.entries.size(); ++n) {
        const PALETTEENTRY& e = palette.entries[n];
        int index = -1;
        if (e.peFlags & PC_EXPLICIT) {
            index = (e.peRed | (e.peGreen << 8)) & 0xFF;
        } else if (e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) {
            index = take(handle, e, (e.peFlags & PC_RESERVED) != 0);
        } else {
            index = exactMatch(e);
            if (index < 0) index = take(handle, e, false);
        }
        if (index < 0) index = nearestInUse(ToColor(e));
        palette.mapping[n] = static_cast<BYTE>(index);
    }
    palette.mappedEpoch = epoch_;
    palette.background = !foreground;

    Realization r;
    for (std::size_t n = 0; n < palette.mapping.size(); ++n)
        if (before.empty() || before[n] != palette.mapping[n]) ++r.remapped;
    // Entries that went to another palette change it too: their old owner must realize again.
    for (int i = 0; i < kSize; ++i)
        if (!SameColor(colors_[i], colorsBefore[i]) || owner_[i] != ownersBefore[i]) r.systemChanged = true;
    return r;
}

std::vector<int> SystemPalette::animate(HPALETTE handle, PaletteObject& palette, UINT start, UINT count,
                                        const PALETTEENTRY* entries) {
    std::vector<int> changes;
    const bool current = palette.mapped(epoch_);
    for (UINT k = 0; k < count && std::size_t{start} + k < palette.entries.size(); ++k) {
        PALETTEENTRY& e = palette.entries[start + k];
        if (!(e.peFlags & PC_RESERVED)) continue;
        e = PALETTEENTRY{entries[k].peRed, entries[k].peGreen, entries[k].peBlue, e.peFlags};
        if (!current) continue;
        const int index = palette.mapping[start + k];
        if (owner_[index] != handle || !reserved_[index]) continue;
        const Pixel before = pixel(index);
        colors_[index] = PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
        if (pixel(index) != before) changes.push_back(index);
    }
    return changes;
}

void SystemPalette::release(HPALETTE handle) {
    for (int i = kStaticEach; i < kSize - kStaticEach; ++i) {
        if (owner_[i] != handle) continue;
        owner_[i] = 0;
        reserved_[i] = false;
    }
    if (foreground_ == handle) foreground_ = 0;
}

} // namespace win16::gdi
