// Text output and measurement.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "gdi/dc_access.h"
#include "gdi/text_layout.h"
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
    gdi::DeviceContext& dc = a->dc;
    const gdi::RealizedFont& font = a->font();
    const int width = rect->right - rect->left;
    const gdi::TextLayout layout = gdi::LayoutText(font, TextOf(text, count), width, format);
    const int lines = static_cast<int>(layout.lines.size());
    const int height = lines * layout.lineHeight;

    if (format & DT_CALCRECT) {
        // Several wrapped lines keep the rectangle's width; otherwise it bounds the text, except that a
        // wrapped word too wide for the rectangle is cut at its edge rather than widening it.
        int right = rect->left + layout.widest;
        if (format & DT_WORDBREAK)
            right = lines > 1 ? rect->right : rect->left + std::min(layout.widest, width);
        rect->right = static_cast<INT>(right);
        rect->bottom = static_cast<INT>(rect->top + height);
        return static_cast<INT>(height);
    }

    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - layout.lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - layout.lineHeight;
    }
    const Box clip = dc.toSurface(Box::from(*rect));
    gdi::Painter painter = (format & DT_NOCLIP) ? a->painter() : a->painter(clip);
    const gdi::TextPaint paint = PaintOf(dc, dc.attr.bkMode == OPAQUE);
    const TEXTMETRIC& tm = font.metrics();
    std::string chars;
    std::vector<INT> advances;
    int y = top;
    for (const gdi::TextLine& line : layout.lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        chars.clear();
        advances.clear();
        chars.reserve(line.chars.size());
        advances.reserve(line.chars.size());
        for (const gdi::LaidChar& c : line.chars) {
            // A tab draws as blank room.
            chars.push_back(c.ch == '\t' ? ' ' : c.ch);
            advances.push_back(static_cast<INT>(c.advance));
        }
        const int sx = dc.toSurfaceX(x), baseline = dc.toSurfaceY(y) + tm.tmAscent;
        gdi::DrawGlyphs(painter, font, sx, baseline, chars, paint, advances.data());
        for (const gdi::LaidChar& c : line.chars)
            if (c.underlined)
                gdi::DrawUnderline(painter, font, sx + c.x, sx + c.x + c.advance, baseline, paint.color);
        y += layout.lineHeight;
    }
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return static_cast<INT>(top - rect->top + height);
    return static_cast<INT>(height);
}
