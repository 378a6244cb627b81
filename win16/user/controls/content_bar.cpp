#include "user/controls/content_bar.h"

#include <stdexcept>

#include "user/controls/control_layer.h"
#include "windows.h"

namespace win16::user::controls {

void SetContentRange(HWND hwnd, INT fnBar, INT last, WhenContentFits fits) {
    if (fnBar != SB_VERT && fnBar != SB_HORZ)
        throw std::invalid_argument("SetContentRange: not a window bar");
    if (!IsWindow(hwnd)) return;
    if (fits == WhenContentFits::HideBar) {
        SetScrollRange(hwnd, fnBar, 0, last, FALSE);
        return;
    }
    // Kept: the range is set past SetScrollRange, which would take the bar away when it is empty.
    ScrollModel& model = ControlLayer::current().scrollBars(hwnd, true)->bar(fnBar);
    const bool wasEmpty = model.maxPos() <= model.minPos();
    model.setRange(0, last);
    const bool empty = model.maxPos() <= model.minPos();
    if (wasEmpty != empty && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

} // namespace win16::user::controls
