// One scroll bar's numbers and geometry: range, position and which arrows are disabled; the parts it
// shows in a rectangle (arrows, the two page areas, the square thumb) and which part a point hits.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user::controls {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollGeometry {
    RECT lineUp{}, pageUp{}, thumb{}, pageDown{}, lineDown{};
    bool hasThumb = false;
    INT trackStart = 0;  // first pixel the thumb may take, along the bar
    INT trackLength = 0; // pixels the thumb's top may move over
};

class ScrollModel {
  public:
    INT minPos() const { return min_; }
    INT maxPos() const { return max_; }
    INT pos() const { return pos_; }
    // Windows keeps min <= max and the position within; an empty range (min == max) hides the thumb.
    void setRange(INT min, INT max);
    // The position clamped into the range; answers the previous one.
    INT setPos(INT pos);
    bool hidden = false;
    UINT disabledArrows = 0; // ESB_DISABLE_LTUP | ESB_DISABLE_RTDN

    // vertical: arrows at top and bottom; otherwise left and right.
    ScrollGeometry layout(const RECT& bar, bool vertical) const;
    ScrollPart hit(const RECT& bar, bool vertical, POINT pt) const;
    // The position a thumb whose leading edge lies at `along` pixels into the bar stands for.
    INT posFromThumb(const RECT& bar, bool vertical, INT along) const;

  private:
    INT min_ = 0;
    INT max_ = 0;
    INT pos_ = 0;
};

// Draws a bar with its arrows, shaft and thumb; `pressed` shows that part held down. The shaft takes
// `shaft` (what WM_CTLCOLOR gave a scrollBar control), or the scroll-bar colour.
void PaintScrollBar(HDC dc, const ScrollModel& model, const RECT& bar, bool vertical, ScrollPart pressed,
                    bool enabled, HBRUSH shaft = 0);

} // namespace win16::user::controls
