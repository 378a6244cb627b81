// A press on a scroll bar, followed while the button stays down: the arrows and page areas repeat on a
// timer while the pointer stays on them, the thumb reports SB_THUMBTRACK as it moves and
// SB_THUMBPOSITION where it is let go; SB_ENDSCROLL closes every press. The owner window holds the
// capture and hands its mouse and timer messages here while the press lasts.
#pragma once

#include "user/controls/scroll_model.h"
#include "win16/types.h"

namespace win16::user::controls {

struct ScrollTarget {
    HWND notify = 0;  // who gets WM_HSCROLL/WM_VSCROLL
    UINT message = 0; // WM_HSCROLL or WM_VSCROLL
    HWND control = 0; // the high word of lParam: the scrollBar control, 0 for a window's own bar
};

class ScrollTracker {
  public:
    static constexpr UINT kTimerId = 0x7F01;
    static constexpr UINT kFirstDelay = 400;
    static constexpr UINT kRepeat = 100;

    bool active() const { return part_ != ScrollPart::None; }
    // bar and pt in one coordinate space, the one the later points come in. Answers false when pt hits
    // no part (or a disabled one).
    bool begin(HWND owner, const ScrollModel& model, const RECT& bar, bool vertical, POINT pt,
               ScrollTarget target);
    void mouseMove(POINT pt);
    void buttonUp(POINT pt);
    void timer();
    // The part to draw pressed: the one held, while the pointer is on it.
    ScrollPart pressed() const { return inside_ ? part_ : ScrollPart::None; }
    void cancel();

  private:
    void send(WORD code, INT pos) const;
    WORD codeOf(ScrollPart part) const;

    HWND owner_ = 0;
    ScrollModel model_;
    RECT bar_{};
    bool vertical_ = true;
    ScrollTarget target_;
    ScrollPart part_ = ScrollPart::None;
    bool inside_ = false;
    INT thumbPos_ = 0;
    INT grab_ = 0; // pixels from the thumb's leading edge to where it was taken
};

} // namespace win16::user::controls
