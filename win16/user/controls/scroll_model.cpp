#include "user/controls/scroll_model.h"

#include <algorithm>

#include "user/controls/face_painter.h"
#include "windows.h"

namespace win16::user::controls {

void ScrollModel::setRange(INT min, INT max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    pos_ = std::clamp(pos_, min_, max_);
}

INT ScrollModel::setPos(INT pos) {
    INT old = pos_;
    pos_ = std::clamp(pos, min_, max_);
    return old;
}

namespace {

// Along and across the bar, so one layout serves both orientations.
RECT Span(const RECT& bar, bool vertical, INT from, INT to) {
    return vertical ? RECT{bar.left, static_cast<INT>(from), bar.right, static_cast<INT>(to)}
                    : RECT{static_cast<INT>(from), bar.top, static_cast<INT>(to), bar.bottom};
}

} // namespace

ScrollGeometry ScrollModel::layout(const RECT& bar, bool vertical) const {
    ScrollGeometry g;
    INT start = vertical ? bar.top : bar.left;
    INT end = vertical ? bar.bottom : bar.right;
    INT across = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    INT length = std::max<INT>(0, end - start);
    INT arrow = std::min<INT>(across, length / 2);
    g.lineUp = Span(bar, vertical, start, start + arrow);
    g.lineDown = Span(bar, vertical, end - arrow, end);
    INT track = length - 2 * arrow;
    INT thumb = across;
    g.trackStart = start + arrow;
    g.hasThumb = max_ > min_ && track >= thumb && disabledArrows != ESB_DISABLE_BOTH;
    if (!g.hasThumb) {
        g.pageUp = Span(bar, vertical, start + arrow, end - arrow);
        g.pageDown = Span(bar, vertical, end - arrow, end - arrow);
        return g;
    }
    g.trackLength = track - thumb;
    INT at = g.trackStart + static_cast<INT>(static_cast<long>(pos_ - min_) * g.trackLength / (max_ - min_));
    g.pageUp = Span(bar, vertical, g.trackStart, at);
    g.thumb = Span(bar, vertical, at, at + thumb);
    g.pageDown = Span(bar, vertical, at + thumb, end - arrow);
    return g;
}

ScrollPart ScrollModel::hit(const RECT& bar, bool vertical, POINT pt) const {
    if (!PtInRect(&bar, pt)) return ScrollPart::None;
    ScrollGeometry g = layout(bar, vertical);
    if (PtInRect(&g.lineUp, pt)) return ScrollPart::LineUp;
    if (PtInRect(&g.lineDown, pt)) return ScrollPart::LineDown;
    if (g.hasThumb && PtInRect(&g.thumb, pt)) return ScrollPart::Thumb;
    if (PtInRect(&g.pageUp, pt)) return ScrollPart::PageUp;
    if (PtInRect(&g.pageDown, pt)) return ScrollPart::PageDown;
    return ScrollPart::None;
}

INT ScrollModel::posFromThumb(const RECT& bar, bool vertical, INT along) const {
    ScrollGeometry g = layout(bar, vertical);
    if (!g.hasThumb || g.trackLength <= 0) return pos_;
    INT offset = std::clamp<INT>(along - g.trackStart, 0, g.trackLength);
    long span = static_cast<long>(max_ - min_);
    return static_cast<INT>(min_ + (offset * span + g.trackLength / 2) / g.trackLength);
}

void PaintScrollBar(HDC dc, const ScrollModel& model, const RECT& bar, bool vertical, ScrollPart pressed,
                    bool enabled, HBRUSH shaft) {
    ScrollGeometry g = model.layout(bar, vertical);
    HBRUSH own = shaft ? 0 : CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
    RECT track = vertical ? RECT{bar.left, g.lineUp.bottom, bar.right, g.lineDown.top}
                          : RECT{g.lineUp.right, bar.top, g.lineDown.left, bar.bottom};
    FillRect(dc, &track, shaft ? shaft : own);
    if (own) DeleteObject(own);
    FrameBox(dc, bar, GetSysColor(COLOR_WINDOWFRAME));
    bool upOn = enabled && !(model.disabledArrows & ESB_DISABLE_LTUP) && model.maxPos() > model.minPos();
    bool downOn = enabled && !(model.disabledArrows & ESB_DISABLE_RTDN) && model.maxPos() > model.minPos();
    DrawArrowButton(dc, g.lineUp, vertical ? ArrowDirection::Up : ArrowDirection::Left,
                    pressed == ScrollPart::LineUp, upOn);
    DrawArrowButton(dc, g.lineDown, vertical ? ArrowDirection::Down : ArrowDirection::Right,
                    pressed == ScrollPart::LineDown, downOn);
    if (g.hasThumb && enabled) DrawButtonFace(dc, g.thumb, FaceLook::Raised);
    if (enabled && (pressed == ScrollPart::PageUp || pressed == ScrollPart::PageDown)) {
        RECT area = pressed == ScrollPart::PageUp ? g.pageUp : g.pageDown;
        InvertRect(dc, &area);
    }
}

} // namespace win16::user::controls
