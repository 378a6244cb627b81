// Icons: the standard ones, a program's icon resources, and drawing them.
#include <cctype>
#include <cstring>
#include <string>

#include "gdi/dc_access.h"
#include "gdi/icon_image.h"
#include "win16/constants.h"
#include "win16/records.h"

namespace gdi = win16::gdi;
using gdi::Gdi;

namespace {

std::string NameKey(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        if (IS_INTRESOURCE(name)) {
            // Built in two steps: GCC 12 misreads operator+ on a literal here as an overlapping copy.
            std::string key = "#";
            key += std::to_string(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
            return key;
        }
    std::string s(name, strnlen(name, 255));
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::optional<gdi::IconObject> LoadResourceIcon(Gdi& g, HINSTANCE instance, LPCSTR name) {
    const Gdi::ResourceLookup& lookup = g.resourceLookup();
    if (!lookup) return std::nullopt;
    std::string error;
    if (auto group = lookup(instance, name, RT_GROUP_ICON)) {
        auto id = gdi::PickGroupIcon(*group, error);
        if (!id) return std::nullopt;
        auto image = lookup(instance, MAKEINTRESOURCE(*id), RT_ICON);
        return image ? gdi::ReadIconImage(*image, error) : std::nullopt;
    }
    auto image = lookup(instance, name, RT_ICON);
    return image ? gdi::ReadIconImage(*image, error) : std::nullopt;
}

} // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !name) return 0;
    auto key = std::make_pair(instance, NameKey(name));
    if (auto it = g->loadedIcons().find(key); it != g->loadedIcons().end()) return it->second;
    std::optional<gdi::IconObject> icon;
    if (instance == 0) {
        if (IS_INTRESOURCE(name))
            icon = gdi::StandardIcon(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)), g->fonts());
    } else {
        icon = LoadResourceIcon(*g, instance, name);
    }
    if (!icon) return 0;
    HICON h = g->handles().add(std::move(*icon), gdi::HandleTable::Life::Stock);
    if (h) g->loadedIcons().emplace(key, h);
    return h;
}

HICON CreateIcon(HINSTANCE, INT width, INT height, BYTE planes, BYTE bitsPixel, LPCVOID andBits,
                 LPCVOID xorBits) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !andBits || !xorBits || width < 1 || height < 1 || width > gdi::kMaxIconSide ||
        height > gdi::kMaxIconSide || planes != 1 || (bitsPixel != 1 && bitsPixel != 4))
        return 0;
    // Device-dependent rows, top down, each padded to 16 bits.
    const BYTE* andRows = static_cast<const BYTE*>(andBits);
    const BYTE* xorRows = static_cast<const BYTE*>(xorBits);
    const int andStride = ((width + 15) / 16) * 2;
    const int xorStride = ((width * bitsPixel + 15) / 16) * 2;
    gdi::IconObject icon;
    icon.width = width;
    icon.height = height;
    icon.image.resize(static_cast<std::size_t>(width) * height);
    icon.mask.resize(icon.image.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * width + x;
            icon.mask[k] = (andRows[y * andStride + x / 8] >> (7 - x % 8)) & 1;
            if (bitsPixel == 1)
                icon.image[k] = ((xorRows[y * xorStride + x / 8] >> (7 - x % 8)) & 1) ? gdi::kColorBits : 0;
            else
                icon.image[k] = gdi::VgaColor((xorRows[y * xorStride + x / 2] >> (x % 2 ? 0 : 4)) & 15);
        }
    return g->handles().add(std::move(icon));
}

BOOL DestroyIcon(HICON icon) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !g->handles().get<gdi::IconObject>(icon)) return FALSE;
    // Icons that LoadIcon shares stay; destroying them is allowed and does nothing.
    if (g->handles().isStock(icon)) return TRUE;
    return g->handles().remove(icon) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hdc, INT x, INT y, HICON icon) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    const gdi::IconObject* ic = a->gdi.handles().get<gdi::IconObject>(icon);
    if (!ic) return FALSE;
    const int sx = a->dc.toSurfaceX(x), sy = a->dc.toSurfaceY(y);
    const gdi::Box area{sx, sy, sx + ic->width, sy + ic->height};
    gdi::Painter painter = a->painter(area);
    for (const gdi::Box& c : painter.clip().boxes())
        for (int yy = c.top; yy < c.bottom; ++yy) {
            gdi::Pixel* row = a->surface.row(yy);
            for (int xx = c.left; xx < c.right; ++xx) {
                const std::size_t k = static_cast<std::size_t>(yy - sy) * ic->width + (xx - sx);
                row[xx] = ((ic->mask[k] ? row[xx] : 0) ^ ic->image[k]) & gdi::kColorBits;
            }
        }
    a->surface.touch();
    return TRUE;
}
