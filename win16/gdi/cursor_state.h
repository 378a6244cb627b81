// The mouse cursor: its shapes and the one the screen shows now. The window manager picks the shape
// (SetCursor, ShowCursor); the display backend draws it over the framebuffer when it shows the screen,
// never into it, so snapshots and GetPixel see the screen alone.
#pragma once

#include <optional>

#include "gdi/gdi_objects.h"
#include "gdi/surface.h"

namespace win16::gdi {

// The IDC_ shapes; empty for another id.
std::optional<IconObject> StandardCursor(WORD id);

// Draws a cursor or icon with its hot spot at (x, y), clipped to the surface.
void DrawCursor(Surface& target, const IconObject& cursor, int x, int y);

class CursorState {
  public:
    CursorState();

    const IconObject& shape() const { return shape_; }
    void setShape(const IconObject& shape) {
        shape_ = shape;
        ++generation_;
    }
    // ShowCursor's counter: the cursor shows while it is 0 or more.
    int show(bool show) {
        showCount_ += show ? 1 : -1;
        ++generation_;
        return showCount_;
    }
    bool visible() const { return showCount_ >= 0; }
    // Changes whenever what is drawn changes.
    uint64_t generation() const { return generation_; }

  private:
    IconObject shape_;
    int showCount_ = 0;
    uint64_t generation_ = 0;
};

} // namespace win16::gdi
