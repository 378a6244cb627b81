// Pens, brushes, fonts and bitmaps: creation, selection, deletion and description.
#include <algorithm>
#include <cstring>
#include <utility>

#include "gdi/dc_access.h"

namespace gdi = win16::gdi;
using gdi::Gdi;

namespace {

template <class T> WORD AddObject(T object) {
    Gdi* g = Gdi::tryCurrent();
    return g ? g->handles().add(std::move(object)) : 0;
}

// Whether some DC has the object selected; such objects are not deleted.
bool IsSelected(Gdi& g, HGDIOBJ obj) {
    if (auto* bm = g.handles().get<gdi::BitmapObject>(obj)) return bm->selectedInto != 0;
    return false;
}

} // namespace

HGDIOBJ GetStockObject(INT index) {
    Gdi* g = Gdi::tryCurrent();
    return g ? g->stockObject(index) : 0;
}

HPEN CreatePen(INT style, INT width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    // Styled lines are one pixel wide; wider pens are solid, as on Windows.
    int w = std::clamp<int>(width, 1, 1024);
    if (w > 1 && style != PS_NULL && style != PS_INSIDEFRAME) style = PS_SOLID;
    return AddObject(gdi::PenObject{static_cast<UINT>(style), w, color & gdi::kColorRefBits});
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? CreatePen(static_cast<INT>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject(gdi::BrushObject{BS_SOLID, color & gdi::kColorRefBits, 0});
}

HBRUSH CreateHatchBrush(INT hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return 0;
    return AddObject(gdi::BrushObject{BS_HATCHED, color & gdi::kColorRefBits, hatch});
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return 0;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return AddObject(gdi::BrushObject{BS_NULL, 0, 0});
    case BS_HATCHED: return CreateHatchBrush(brush->lbHatch, brush->lbColor);
    default: return 0;
    }
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !font) return 0;
    LOGFONT lf = *font;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return g->handles().add(gdi::FontObject{lf, g->fonts().realize(lf)});
}

HFONT CreateFont(INT height, INT width, INT escapement, INT orientation, INT weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
               strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, INT width, INT height) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || !g->dc(hdc) || width < 0 || height < 0) return 0;
    // Bitmaps share the screen's colour format; 0 by 0 asks for the 1 by 1 that Windows gives.
    int w = std::max<int>(width, 1), h = std::max<int>(height, 1);
    if (static_cast<long>(w) * h > 16L * 1024 * 1024) return 0;
    gdi::BitmapObject bm;
    bm.surface = std::make_shared<gdi::Surface>(w, h, 0);
    return g->handles().add(std::move(bm));
}

HBITMAP CreateBitmap(INT width, INT height, UINT planes, UINT bitsPerPixel, LPCVOID bits) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || width <= 0 || height <= 0 || planes != 1) return 0;
    if (bitsPerPixel != 1 && bitsPerPixel != 32) return 0;
    if (static_cast<long>(width) * height > 16L * 1024 * 1024) return 0;
    gdi::BitmapObject bm;
    bm.bitsPixel = static_cast<int>(bitsPerPixel);
    bm.surface = std::make_shared<gdi::Surface>(width, height, 0);
    if (bits) {
        const BYTE* src = static_cast<const BYTE*>(bits);
        // Rows are padded to 16 bits, as device-dependent bitmaps are.
        const int stride = bitsPerPixel == 1 ? ((width + 15) / 16) * 2 : width * 4;
        for (int y = 0; y < height; ++y) {
            const BYTE* row = src + static_cast<long>(y) * stride;
            for (int x = 0; x < width; ++x) {
                gdi::Pixel p;
                if (bitsPerPixel == 1)
                    p = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? gdi::kColorBits : 0;
                else
                    p = (row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16)) & gdi::kColorBits;
                bm.surface->set(x, y, p);
            }
        }
    }
    return g->handles().add(std::move(bm));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    gdi::GdiObject* o = g ? g->handles().find(obj) : nullptr;
    if (!dc || !o) return 0;
    gdi::DcAttributes& a = dc->attr;
    HGDIOBJ old = 0;
    if (std::holds_alternative<gdi::PenObject>(*o)) {
        old = std::exchange(a.pen, obj);
    } else if (std::holds_alternative<gdi::BrushObject>(*o)) {
        old = std::exchange(a.brush, obj);
    } else if (std::holds_alternative<gdi::FontObject>(*o)) {
        old = std::exchange(a.font, obj);
    } else if (auto* bm = std::get_if<gdi::BitmapObject>(o)) {
        // Bitmaps go into memory DCs only, and into one at a time.
        if (dc->kind != gdi::DcKind::Memory) return 0;
        const bool stock = g->handles().isStock(obj);
        if (!stock && bm->selectedInto != 0 && bm->selectedInto != hdc) return 0;
        old = a.bitmap;
        if (auto* prev = g->handles().get<gdi::BitmapObject>(old); prev && prev->selectedInto == hdc)
            prev->selectedInto = 0;
        if (!stock) bm->selectedInto = hdc;
        a.bitmap = obj;
        dc->visGeneration = ~0ull;
    } else if (auto* rgn = std::get_if<gdi::RegionObject>(o)) {
        // Selecting a region sets the clip region; the answer is the region's kind.
        dc->attr.clip = rgn->region;
        dc->clipChanged();
        return static_cast<HGDIOBJ>(g->clipOf(*dc).kind());
    } else {
        return 0;
    }
    return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc) return 0;
    switch (type) {
    case OBJ_PEN: return dc->attr.pen;
    case OBJ_BRUSH: return dc->attr.brush;
    case OBJ_FONT: return dc->attr.font;
    case OBJ_BITMAP: return dc->attr.bitmap;
    case OBJ_PAL: return dc->attr.palette;
    default: return 0;
    }
}

BOOL DeleteObject(HGDIOBJ obj) {
    Gdi* g = Gdi::tryCurrent();
    if (!g) return FALSE;
    gdi::GdiObject* o = g->handles().find(obj);
    if (!o || std::holds_alternative<std::unique_ptr<gdi::DeviceContext>>(*o)) return FALSE;
    if (g->handles().isStock(obj)) return TRUE; // deleting a stock object is harmless
    if (IsSelected(*g, obj)) return FALSE;
    if (std::holds_alternative<gdi::PaletteObject>(*o) && g->systemPalette())
        g->systemPalette()->release(obj);
    return g->handles().remove(obj) ? TRUE : FALSE;
}

BOOL UnrealizeObject(HGDIOBJ obj) {
    Gdi* g = Gdi::tryCurrent();
    gdi::GdiObject* o = g ? g->handles().find(obj) : nullptr;
    if (!o) return FALSE;
    // A palette realizes afresh next time, as if it never had been.
    if (auto* p = std::get_if<gdi::PaletteObject>(o)) p->unmap();
    return TRUE;
}

INT GetObject(HGDIOBJ obj, INT size, LPVOID out) {
    Gdi* g = Gdi::tryCurrent();
    gdi::GdiObject* o = g ? g->handles().find(obj) : nullptr;
    if (!o || size < 0) return 0;
    // Copies at most `size` bytes of the record; with no buffer, answers the record's size.
    auto give = [&](const auto& record) -> INT {
        const INT n = static_cast<INT>(sizeof(record));
        if (!out) return n;
        const INT copied = std::min<INT>(n, size);
        std::memcpy(out, &record, static_cast<std::size_t>(copied));
        return copied;
    };
    if (auto* p = std::get_if<gdi::PenObject>(o))
        return give(LOGPEN{p->style, POINT{static_cast<INT>(p->width), 0}, p->color});
    if (auto* b = std::get_if<gdi::BrushObject>(o))
        return give(LOGBRUSH{b->style, b->color, static_cast<INT>(b->hatch)});
    if (auto* f = std::get_if<gdi::FontObject>(o)) return give(f->log);
    if (auto* bm = std::get_if<gdi::BitmapObject>(o)) {
        const int w = bm->surface->width(), h = bm->surface->height();
        const int bpp = bm->bitsPixel;
        const int widthBytes = bpp == 1 ? ((w + 15) / 16) * 2 : w * 4;
        return give(BITMAP{0, static_cast<INT>(w), static_cast<INT>(h), static_cast<INT>(widthBytes), 1,
                           static_cast<BYTE>(bpp), 0});
    }
    // A palette is described by its number of entries.
    if (auto* p = std::get_if<gdi::PaletteObject>(o)) return give(static_cast<WORD>(p->entries.size()));
    if (std::holds_alternative<gdi::RegionObject>(*o)) return 0;
    return 0;
}
