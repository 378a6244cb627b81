#include "user/controls/scroll_tracker.h"

#include "windows.h"

namespace win16::user::controls {

WORD ScrollTracker::codeOf(ScrollPart part) const {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    default: return SB_THUMBTRACK;
    }
}

void ScrollTracker::send(WORD code, INT pos) const {
    if (target_.notify && IsWindow(target_.notify))
        SendMessage(target_.notify, target_.message, code, MAKELPARAM(pos, target_.control));
}

bool ScrollTracker::begin(HWND owner, const ScrollModel& model, const RECT& bar, bool vertical, POINT pt,
                          ScrollTarget target) {
    ScrollPart part = model.hit(bar, vertical, pt);
    if (part == ScrollPart::None || model.maxPos() <= model.minPos()) return false;
    if ((part == ScrollPart::LineUp || part == ScrollPart::PageUp) &&
        (model.disabledArrows & ESB_DISABLE_LTUP))
        return false;
    if ((part == ScrollPart::LineDown || part == ScrollPart::PageDown) &&
        (model.disabledArrows & ESB_DISABLE_RTDN))
        return false;
    owner_ = owner;
    model_ = model;
    bar_ = bar;
    vertical_ = vertical;
    target_ = target;
    part_ = part;
    inside_ = true;
    thumbPos_ = model.pos();
    SetCapture(owner);
    if (part == ScrollPart::Thumb) {
        ScrollGeometry g = model.layout(bar, vertical);
        grab_ = vertical ? pt.y - g.thumb.top : pt.x - g.thumb.left;
        return true;
    }
    send(codeOf(part), 0);
    SetTimer(owner, kTimerId, kFirstDelay, nullptr);
    return true;
}

void ScrollTracker::mouseMove(POINT pt) {
    if (!active()) return;
    if (part_ == ScrollPart::Thumb) {
        INT along = (vertical_ ? pt.y : pt.x) - grab_;
        INT pos = model_.posFromThumb(bar_, vertical_, along);
        if (pos != thumbPos_) {
            thumbPos_ = pos;
            send(SB_THUMBTRACK, pos);
        }
        return;
    }
    inside_ = model_.hit(bar_, vertical_, pt) == part_;
}

void ScrollTracker::timer() {
    if (!active() || part_ == ScrollPart::Thumb) return;
    SetTimer(owner_, kTimerId, kRepeat, nullptr);
    if (inside_) send(codeOf(part_), 0);
}

void ScrollTracker::buttonUp(POINT pt) {
    if (!active()) return;
    mouseMove(pt);
    ScrollPart part = part_;
    cancel();
    if (part == ScrollPart::Thumb) send(SB_THUMBPOSITION, thumbPos_);
    send(SB_ENDSCROLL, 0);
}

void ScrollTracker::cancel() {
    if (!active()) return;
    part_ = ScrollPart::None;
    inside_ = false;
    if (IsWindow(owner_)) {
        KillTimer(owner_, kTimerId);
        if (GetCapture() == owner_) ReleaseCapture();
    }
}

} // namespace win16::user::controls
