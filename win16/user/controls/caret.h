// The one caret of the system: a window owns it, it has a size and a place in that window's client
// area, and it shows only while its hide count is zero. It is drawn by inverting its rectangle, so
// drawing it twice takes it away; owners hide it around their own painting.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user::controls {

class Caret {
  public:
    void create(HWND owner, INT width, INT height);
    void destroy();
    // hwnd 0 means whatever window owns it; another window's call does nothing.
    bool show(HWND hwnd);
    bool hide(HWND hwnd);
    void moveTo(INT x, INT y);
    // The owner went away without destroying it.
    void forget(HWND hwnd);

    HWND owner() const { return owner_; }
    POINT pos() const { return pos_; }
    RECT rect() const {
        return RECT{pos_.x, pos_.y, static_cast<INT>(pos_.x + width_), static_cast<INT>(pos_.y + height_)};
    }
    bool visible() const { return owner_ && hideCount_ == 0; }
    UINT blinkTime = 500;

  private:
    void toggle();

    HWND owner_ = 0;
    INT width_ = 0;
    INT height_ = 0;
    POINT pos_{};
    int hideCount_ = 0;
    bool drawn_ = false;
};

} // namespace win16::user::controls
