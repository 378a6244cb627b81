// Logical palettes and their realization. On a true-colour screen a palette only gives the colours that
// PALETTEINDEX names; on a palette screen realizing it fills the system palette, and a foreground
// realization that changes the system palette is told to every top-level window.
#include <algorithm>

#include "gdi/dc_access.h"

namespace gdi = win16::gdi;
using gdi::Gdi;

namespace {

gdi::PaletteObject* FindPalette(HPALETTE palette) {
    Gdi* g = Gdi::tryCurrent();
    return g ? g->handles().get<gdi::PaletteObject>(palette) : nullptr;
}

} // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !palette || palette->palNumEntries == 0) return 0;
    gdi::PaletteObject p;
    p.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return g->handles().add(std::move(p));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc || !FindPalette(palette)) return 0;
    dc->attr.paletteBackground = forceBackground != FALSE;
    return std::exchange(dc->attr.palette, palette);
}

UINT RealizePalette(HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc || !g->paletteScreen() || dc->kind == gdi::DcKind::Printer) return 0;
    const HPALETTE handle = dc->attr.palette;
    gdi::PaletteObject* palette = FindPalette(handle);
    if (!palette) return 0;
    gdi::SystemNotices* notices = g->systemNotices();
    const HWND hwnd = dc->hwnd;
    const bool foreground = !dc->attr.paletteBackground && dc->kind == gdi::DcKind::Window && notices &&
                            notices->inForeground(hwnd);
    if (!foreground) return g->systemPalette()->realize(handle, *palette, false).remapped;

    // Whether this realization changes the system palette, worked out on a copy first, so that the
    // windows hear of it before it happens.
    gdi::SystemPalette trial = *g->systemPalette();
    gdi::PaletteObject trialPalette = *palette;
    if (!trial.realize(handle, trialPalette, true).systemChanged)
        return g->systemPalette()->realize(handle, *palette, true).remapped;
    notices->paletteIsChanging(hwnd);
    // The windows may have deleted it meanwhile.
    if (!(palette = FindPalette(handle))) return 0;
    const auto result = g->systemPalette()->realize(handle, *palette, true);
    if (result.systemChanged) notices->paletteChanged(hwnd);
    return result.remapped;
}

void AnimatePalette(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    Gdi* g = Gdi::tryCurrent();
    gdi::PaletteObject* palette = FindPalette(handle);
    if (!palette || !entries || g->handles().isStock(handle)) return;
    if (!g->systemPalette()) {
        // No hardware to change: the logical entries alone.
        for (UINT k = 0; k < count && std::size_t{start} + k < palette->entries.size(); ++k) {
            PALETTEENTRY& e = palette->entries[start + k];
            if (e.peFlags & PC_RESERVED)
                e = PALETTEENTRY{entries[k].peRed, entries[k].peGreen, entries[k].peBlue, e.peFlags};
        }
        return;
    }
    g->recolorScreen(g->systemPalette()->animate(handle, *palette, start, count, entries));
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
    gdi::PaletteObject* palette = FindPalette(handle);
    if (!palette) return 0;
    if (!entries) return static_cast<UINT>(palette->entries.size());
    UINT n = 0;
    for (; n < count && std::size_t{start} + n < palette->entries.size(); ++n)
        entries[n] = palette->entries[start + n];
    return n;
}

UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    Gdi* g = Gdi::tryCurrent();
    gdi::PaletteObject* palette = FindPalette(handle);
    if (!palette || !entries || g->handles().isStock(handle)) return 0;
    UINT n = 0;
    for (; n < count && std::size_t{start} + n < palette->entries.size(); ++n)
        palette->entries[start + n] = entries[n];
    // It must be realized again before its new colours show.
    if (n) palette->unmap();
    return n;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !g->dc(hdc) || !g->systemPalette()) return 0;
    if (!entries) return gdi::SystemPalette::kSize;
    UINT n = 0;
    for (; n < count && start + n < gdi::SystemPalette::kSize; ++n)
        entries[n] = g->systemPalette()->entry(static_cast<int>(start + n));
    return n;
}

BOOL ResizePalette(HPALETTE handle, UINT entries) {
    Gdi* g = Gdi::tryCurrent();
    gdi::PaletteObject* palette = FindPalette(handle);
    if (!palette || entries == 0 || g->handles().isStock(handle)) return FALSE;
    palette->entries.resize(entries, PALETTEENTRY{0, 0, 0, 0});
    // Its mapping no longer covers every entry.
    palette->unmap();
    return TRUE;
}

INT UpdateColors(HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc) return 0;
    gdi::SystemPalette* system = g->systemPalette();
    gdi::Surface* surface = g->targetOf(*dc);
    if (!system || !surface || dc->kind == gdi::DcKind::Printer) return 1;
    // A tagged pixel keeps the colour its entry had when it was drawn; where the entry now holds another,
    // the pixel takes the nearest colour the system palette has now. Static colours never move.
    bool changed = false;
    for (const gdi::Box& box : g->clipOf(*dc).boxes())
        for (int y = box.top; y < box.bottom; ++y) {
            gdi::Pixel* row = surface->row(y);
            for (int x = box.left; x < box.right; ++x) {
                const int tag = gdi::PaletteTag(row[x]);
                if (tag == 0 || system->pixel(tag) == row[x]) continue;
                row[x] = system->pixel(system->nearestInUse(gdi::ColorFromPixel(row[x])));
                changed = true;
            }
        }
    if (changed) surface->touch();
    return 1;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
    gdi::PaletteObject* palette = FindPalette(handle);
    if (!palette) return 0;
    UINT best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette->entries.size(); ++i)
        if (int d = gdi::ColorDistance(palette->entries[i], color & 0x00FFFFFF); d < bestDistance) {
            bestDistance = d;
            best = static_cast<UINT>(i);
        }
    return best;
}
