#include "gdi/text_box.h"

#include <string>
#include <vector>

#include "gdi/text_layout.h"
#include "gdi/text_render.h"

namespace win16::gdi {

namespace {

TextPaint PaintOf(DcAccess& a) {
    return TextPaint{a.color(a.dc.attr.textColor), a.dc.attr.bkMode == OPAQUE, a.color(a.dc.attr.bkColor)};
}

int LineHeight(const TEXTMETRIC& tm, UINT format) {
    return tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
}

// Where the first line's top goes: a single line may be centred or put at the bottom.
int FirstTop(const RECT& rect, UINT format, int lineHeight) {
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - lineHeight) / 2;
        if (format & DT_BOTTOM) return rect.bottom - lineHeight;
    }
    return rect.top;
}

int LineLeft(const RECT& rect, UINT format, int width) {
    if (format & DT_CENTER) return rect.left + (rect.right - rect.left - width) / 2;
    if (format & DT_RIGHT) return rect.right - width;
    return rect.left;
}

// What DrawText answers for lines of text drawn from `top`.
INT Answer(const RECT& rect, UINT format, int top, int height) {
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return static_cast<INT>(top - rect.top + height);
    return static_cast<INT>(height);
}

Painter PainterFor(DcAccess& a, const RECT& rect, UINT format) {
    return (format & DT_NOCLIP) ? a.painter() : a.painter(a.dc.toSurface(Box::from(rect)));
}

// One line that the layout would leave as it is: every character drawn with its own advance.
bool IsPlainLine(std::string_view text, UINT format) {
    if (!(format & DT_SINGLELINE) || (format & DT_CALCRECT)) return false;
    for (char c : text)
        if (c == '\t' || (c == '&' && !(format & DT_NOPREFIX))) return false;
    return true;
}

INT DrawPlainLine(DcAccess& a, std::string_view text, const RECT& rect, UINT format) {
    const RealizedFont& font = a.font();
    const TEXTMETRIC& tm = font.metrics();
    const int lineHeight = LineHeight(tm, format);
    const int top = FirstTop(rect, format, lineHeight);
    if (text.empty()) return Answer(rect, format, top, 0);
    Painter painter = PainterFor(a, rect, format);
    const int x = LineLeft(rect, format, font.width(text));
    DrawGlyphs(painter, font, a.dc.toSurfaceX(x), a.dc.toSurfaceY(top) + tm.tmAscent, text, PaintOf(a));
    return Answer(rect, format, top, lineHeight);
}

} // namespace

INT DrawTextIn(DcAccess& a, std::string_view text, RECT& rect, UINT format, TextRoute route) {
    if (route == TextRoute::Fitting && IsPlainLine(text, format)) return DrawPlainLine(a, text, rect, format);
    const RealizedFont& font = a.font();
    const int width = rect.right - rect.left;
    const TextLayout layout = LayoutText(font, text, width, format);
    const int lines = static_cast<int>(layout.lines.size());
    const int height = lines * layout.lineHeight;

    if (format & DT_CALCRECT) {
        // Several wrapped lines keep the rectangle's width; otherwise it bounds the text, except that a
        // wrapped word too wide for the rectangle is cut at its edge rather than widening it.
        int right = rect.left + layout.widest;
        if (format & DT_WORDBREAK)
            right = lines > 1 ? rect.right : rect.left + std::min(layout.widest, width);
        rect.right = static_cast<INT>(right);
        rect.bottom = static_cast<INT>(rect.top + height);
        return static_cast<INT>(height);
    }

    const int top = FirstTop(rect, format, layout.lineHeight);
    Painter painter = PainterFor(a, rect, format);
    const TextPaint paint = PaintOf(a);
    const TEXTMETRIC& tm = font.metrics();
    std::string chars;
    std::vector<INT> advances;
    int y = top;
    for (const TextLine& line : layout.lines) {
        const int x = LineLeft(rect, format, line.width);
        chars.clear();
        advances.clear();
        chars.reserve(line.chars.size());
        advances.reserve(line.chars.size());
        for (const LaidChar& c : line.chars) {
            // A tab draws as blank room.
            chars.push_back(c.ch == '\t' ? ' ' : c.ch);
            advances.push_back(static_cast<INT>(c.advance));
        }
        const int sx = a.dc.toSurfaceX(x), baseline = a.dc.toSurfaceY(y) + tm.tmAscent;
        DrawGlyphs(painter, font, sx, baseline, chars, paint, advances.data());
        for (const LaidChar& c : line.chars)
            if (c.underlined)
                DrawUnderline(painter, font, sx + c.x, sx + c.x + c.advance, baseline, paint.color);
        y += layout.lineHeight;
    }
    return Answer(rect, format, top, height);
}

} // namespace win16::gdi
