// Device contexts and their attributes.
#include "gdi/dc_access.h"
#include "gdi/printer_device.h"

namespace gdi = win16::gdi;
using gdi::DcKind;
using gdi::Gdi;

namespace {

gdi::DeviceContext* FindDC(HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    return g ? g->dc(hdc) : nullptr;
}

DWORD PackPoint(POINT p) {
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

HDC WindowDC(HWND hwnd, gdi::WindowArea area) {
    Gdi* g = Gdi::tryCurrent();
    if (!g) return 0;
    return g->openWindowDC(hwnd, area, gdi::Children::AsStyled);
}

} // namespace

HDC GetDC(HWND hwnd) {
    return WindowDC(hwnd, gdi::WindowArea::Client);
}
HDC GetWindowDC(HWND hwnd) {
    return WindowDC(hwnd, gdi::WindowArea::Window);
}

INT ReleaseDC(HWND hwnd, HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc || dc->hwnd != hwnd) return 0;
    return g->releaseDC(hdc) ? 1 : 0;
}

HDC CreateCompatibleDC(HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    if (!g || (hdc != 0 && !g->dc(hdc))) return 0;
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->kind = DcKind::Memory;
    dc->attr.pen = g->stockObject(BLACK_PEN);
    dc->attr.brush = g->stockObject(WHITE_BRUSH);
    dc->attr.font = g->stockObject(SYSTEM_FONT);
    dc->attr.bitmap = g->stockBitmap();
    dc->attr.palette = g->stockObject(DEFAULT_PALETTE);
    return g->handles().add(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc) return FALSE;
    if (dc->kind != DcKind::Memory) return g->releaseDC(hdc) ? TRUE : FALSE;
    if (auto* bm = g->handles().get<gdi::BitmapObject>(dc->attr.bitmap); bm && bm->selectedInto == hdc)
        bm->selectedInto = 0;
    return g->handles().remove(hdc) ? TRUE : FALSE;
}

INT SaveDC(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->saved.size() >= gdi::DeviceContext::kMaxSavedStates) return 0;
    dc->saved.push_back(dc->attr);
    return static_cast<INT>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, INT saved) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->saved.empty()) return FALSE;
    // Negative counts back from the most recent state.
    int level = saved < 0 ? static_cast<int>(dc->saved.size()) + saved + 1 : saved;
    if (level < 1 || level > static_cast<int>(dc->saved.size())) return FALSE;
    gdi::DcAttributes state = dc->saved[level - 1];
    dc->saved.resize(level - 1);
    // The bitmap of a memory DC stays with the DC's surface bookkeeping: select it back properly.
    HBITMAP bitmap = state.bitmap;
    state.bitmap = dc->attr.bitmap;
    dc->attr = state;
    dc->clipChanged();
    if (dc->kind == DcKind::Memory && bitmap != dc->attr.bitmap) SelectObject(hdc, bitmap);
    return TRUE;
}

namespace {

INT PrinterCaps(const gdi::PrinterDevice& printer, INT index) {
    const gdi::PageFormat& page = printer.format();
    switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZSIZE: return static_cast<INT>(page.widthMm);
    case VERTSIZE: return static_cast<INT>(page.heightMm);
    case HORZRES: return static_cast<INT>(page.width);
    case VERTRES: return static_cast<INT>(page.height);
    case LOGPIXELSX:
    case LOGPIXELSY: return static_cast<INT>(page.dpi);
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT;
    case ASPECTX:
    case ASPECTY: return 100;
    case ASPECTXY: return 141;
    default: return 0;
    }
}

INT ScreenCaps(Gdi& g, INT index) {
    // A 96-dpi screen; a palette screen has 8 bits a pixel from a 256-entry palette, 20 of them static.
    const bool palette = g.paletteScreen();
    switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return static_cast<INT>(g.screen().width() * 254 / 960);
    case VERTSIZE: return static_cast<INT>(g.screen().height() * 254 / 960);
    case HORZRES: return static_cast<INT>(g.screen().width());
    case VERTRES: return static_cast<INT>(g.screen().height());
    case BITSPIXEL: return palette ? 8 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return palette ? 2 * gdi::SystemPalette::kStaticEach : -1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case ASPECTX:
    case ASPECTY: return 10;
    case ASPECTXY: return 14;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | (palette ? RC_PALETTE : 0);
    case SIZEPALETTE: return palette ? gdi::SystemPalette::kSize : 0;
    case NUMRESERVED: return palette ? 2 * gdi::SystemPalette::kStaticEach : 0;
    case COLORRES: return palette ? 18 : 24;
    default: return 0;
    }
}

} // namespace

INT GetDeviceCaps(HDC hdc, INT index) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc) return 0;
    if (dc->printer) return PrinterCaps(*dc->printer, index);
    return ScreenCaps(*g, index);
}

HWND WindowFromDC(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? dc->hwnd : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0x80000000u; // CLR_INVALID
    COLORREF old = dc->attr.textColor;
    dc->attr.textColor = color & gdi::kColorRefBits;
    return old;
}
COLORREF GetTextColor(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? dc->attr.textColor : 0;
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0x80000000u;
    COLORREF old = dc->attr.bkColor;
    dc->attr.bkColor = color & gdi::kColorRefBits;
    return old;
}
COLORREF GetBkColor(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? dc->attr.bkColor : 0;
}

INT SetBkMode(HDC hdc, INT mode) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    INT old = static_cast<INT>(dc->attr.bkMode);
    dc->attr.bkMode = mode;
    return old;
}
INT GetBkMode(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? static_cast<INT>(dc->attr.bkMode) : 0;
}

INT SetROP2(HDC hdc, INT rop) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc || rop < R2_BLACK || rop > R2_WHITE) return 0;
    INT old = static_cast<INT>(dc->attr.rop2);
    dc->attr.rop2 = rop;
    return old;
}
INT GetROP2(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? static_cast<INT>(dc->attr.rop2) : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    UINT old = dc->attr.textAlign;
    dc->attr.textAlign = align;
    return old;
}
UINT GetTextAlign(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? dc->attr.textAlign : 0;
}

// Only MM_TEXT: device pixels.
INT SetMapMode(HDC hdc, INT mode) {
    return FindDC(hdc) && mode == MM_TEXT ? MM_TEXT : 0;
}
INT GetMapMode(HDC hdc) {
    return FindDC(hdc) ? MM_TEXT : 0;
}

DWORD SetViewportOrg(HDC hdc, INT x, INT y) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    DWORD old = PackPoint(dc->attr.viewportOrg);
    dc->attr.viewportOrg = {x, y};
    return old;
}
DWORD GetViewportOrg(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(dc->attr.viewportOrg) : 0;
}
DWORD SetWindowOrg(HDC hdc, INT x, INT y) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    DWORD old = PackPoint(dc->attr.windowOrg);
    dc->attr.windowOrg = {x, y};
    return old;
}
DWORD GetWindowOrg(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(dc->attr.windowOrg) : 0;
}
DWORD GetCurrentPosition(HDC hdc) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(dc->attr.position) : 0;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    gdi::DeviceContext* dc = FindDC(hdc);
    return dc ? gdi::ColorFromPixel(Gdi::current().colorPixel(*dc, color)) : 0x80000000u;
}

// ---- Clipping: the program's own clip region, in device coordinates ----

namespace {

INT ClipResult(HDC hdc) {
    auto a = gdi::Access(hdc);
    if (!a) return ERROR;
    return static_cast<INT>(a->gdi.clipOf(a->dc).kind());
}

gdi::Region DeviceArea(gdi::DeviceContext& dc) {
    Gdi& g = Gdi::current();
    g.clipOf(dc); // makes deviceBox current
    return gdi::Region(
        gdi::Box{0, 0, dc.deviceBox.right - dc.deviceBox.left, dc.deviceBox.bottom - dc.deviceBox.top});
}

} // namespace

INT SelectClipRgn(HDC hdc, HRGN rgn) {
    Gdi* g = Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc) return ERROR;
    if (rgn == 0) {
        dc->attr.clip.reset();
    } else {
        auto* r = g->handles().get<gdi::RegionObject>(rgn);
        if (!r) return ERROR;
        dc->attr.clip = r->region; // a copy: the program keeps its region
    }
    dc->clipChanged();
    return ClipResult(hdc);
}

namespace {

enum class ClipWithRect { Intersect, Exclude };

// The DC's clip (or its whole area, when it has none) narrowed by a rectangle in logical units.
INT CombineClip(HDC hdc, INT left, INT top, INT right, INT bottom, ClipWithRect how) {
    gdi::DeviceContext* dc = FindDC(hdc);
    if (!dc) return ERROR;
    gdi::Region current = dc->attr.clip ? *dc->attr.clip : DeviceArea(*dc);
    gdi::Box box{dc->toDeviceX(left), dc->toDeviceY(top), dc->toDeviceX(right), dc->toDeviceY(bottom)};
    dc->attr.clip = how == ClipWithRect::Intersect ? current.intersect(box) : current.subtract(box);
    dc->clipChanged();
    return ClipResult(hdc);
}

} // namespace

INT IntersectClipRect(HDC hdc, INT left, INT top, INT right, INT bottom) {
    return CombineClip(hdc, left, top, right, bottom, ClipWithRect::Intersect);
}

INT ExcludeClipRect(HDC hdc, INT left, INT top, INT right, INT bottom) {
    return CombineClip(hdc, left, top, right, bottom, ClipWithRect::Exclude);
}

INT GetClipBox(HDC hdc, RECT* rect) {
    auto a = gdi::Access(hdc);
    if (!a || !rect) return ERROR;
    const gdi::Region& clip = a->gdi.clipOf(a->dc);
    gdi::Box b = clip.bounds();
    if (clip.empty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // Back to logical coordinates.
    const int dx = a->dc.deviceBox.left + a->dc.attr.viewportOrg.x - a->dc.attr.windowOrg.x;
    const int dy = a->dc.deviceBox.top + a->dc.attr.viewportOrg.y - a->dc.attr.windowOrg.y;
    *rect = gdi::Box{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy}.toRect();
    return static_cast<INT>(clip.kind());
}

BOOL PtVisible(HDC hdc, INT x, INT y) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    return a->gdi.clipOf(a->dc).contains(a->dc.toSurfaceX(x), a->dc.toSurfaceY(y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    auto a = gdi::Access(hdc);
    if (!a || !rect) return FALSE;
    return a->gdi.clipOf(a->dc).intersects(a->dc.toSurface(gdi::Box::from(*rect))) ? TRUE : FALSE;
}
