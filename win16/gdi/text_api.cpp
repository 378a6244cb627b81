// Text output and measurement.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "gdi/dc_access.h"
#include "gdi/text_box.h"
#include "gdi/text_render.h"

namespace gdi = win16::gdi;
using gdi::Box;

namespace {

constexpr int kMaxText = 32767;

std::string_view TextOf(LPCSTR text, int count) {
    if (!text) return {};
    if (count < 0) count = static_cast<int>(strnlen(text, kMaxText));
    return std::string_view(text, static_cast<std::size_t>(std::min(count, kMaxText)));
}

gdi::TextPaint PaintOf(const gdi::DeviceContext& dc, bool opaque) {
    gdi::Gdi& g = gdi::Gdi::current();
    return gdi::TextPaint{g.colorPixel(dc, dc.attr.textColor), opaque, g.colorPixel(dc, dc.attr.bkColor)};
}

// The pen position and baseline for text of `width` at the reference point, per the DC's alignment.
void Align(const gdi::DeviceContext& dc, const TEXTMETRIC& tm, int width, int& x, int& baseline) {
    const UINT align = dc.attr.textAlign;
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE) {
    } else if (align & TA_BOTTOM) {
        baseline -= tm.tmDescent;
    } else {
        baseline += tm.tmAscent;
    }
}

BOOL Output(HDC hdc, int x, int y, UINT options, const RECT* rect, std::string_view text, const INT* dx) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    gdi::DeviceContext& dc = a->dc;
    const gdi::RealizedFont& font = a->font();
    const bool updateCP = dc.attr.textAlign & TA_UPDATECP;
    if (updateCP) {
        x = dc.attr.position.x;
        y = dc.attr.position.y;
    }
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += dx ? dx[i] : font.advance(static_cast<BYTE>(text[i]));

    const Box clipRect = rect ? dc.toSurface(Box::from(*rect)) : Box{};
    if (rect && (options & ETO_OPAQUE))
        a->painter().fill(clipRect, gdi::Pattern::solidColor(a->color(dc.attr.bkColor)), 0xF0);
    int px = dc.toSurfaceX(x), baseline = dc.toSurfaceY(y);
    Align(dc, font.metrics(), width, px, baseline);
    gdi::Painter painter = rect && (options & ETO_CLIPPED) ? a->painter(clipRect) : a->painter();
    gdi::DrawGlyphs(painter, font, px, baseline, text, PaintOf(dc, dc.attr.bkMode == OPAQUE), dx);
    if (updateCP) {
        const UINT align = dc.attr.textAlign;
        if ((align & TA_CENTER) != TA_CENTER)
            dc.attr.position.x = static_cast<INT>(x + ((align & TA_RIGHT) ? -width : width));
    }
    return TRUE;
}

} // namespace

BOOL TextOut(HDC hdc, INT x, INT y, LPCSTR text, INT count) {
    if (count < 0) return FALSE;
    return Output(hdc, x, y, 0, nullptr, TextOf(text, count), nullptr);
}

BOOL ExtTextOut(HDC hdc, INT x, INT y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const INT* dx) {
    return Output(hdc, x, y, options, rect, TextOf(text, static_cast<int>(std::min<UINT>(count, kMaxText))),
                  dx);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, INT count) {
    auto a = gdi::Access(hdc);
    if (!a || count < 0) return 0;
    const gdi::RealizedFont& font = a->font();
    const int w = font.width(TextOf(text, count));
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(std::min(w, 32767)), font.metrics().tmHeight));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, INT count, SIZE* size) {
    auto a = gdi::Access(hdc);
    if (!a || count < 0 || !size) return FALSE;
    const DWORD extent = GetTextExtent(hdc, text, count);
    size->cx = static_cast<INT>(LOWORD(extent));
    size->cy = static_cast<INT>(HIWORD(extent));
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    auto a = gdi::Access(hdc);
    if (!a || !metrics) return FALSE;
    *metrics = a->font().metrics();
    return TRUE;
}

INT GetTextFace(HDC hdc, INT size, LPSTR face) {
    auto a = gdi::Access(hdc);
    if (!a || !face || size <= 0) return 0;
    const std::string& name = a->font().faceName();
    const std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return static_cast<INT>(n);
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, INT* widths) {
    auto a = gdi::Access(hdc);
    if (!a || !widths || first > last || last > 255) return FALSE;
    const gdi::RealizedFont& font = a->font();
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = static_cast<INT>(font.advance(static_cast<BYTE>(c)));
    return TRUE;
}

INT DrawText(HDC hdc, LPCSTR text, INT count, RECT* rect, UINT format) {
    auto a = gdi::Access(hdc);
    if (!a || !rect || !text) return 0;
    return gdi::DrawTextIn(*a, TextOf(text, count), *rect, format);
}
