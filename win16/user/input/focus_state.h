// Who has the input: the active top-level window and its task, the focus window and the capture window.
// Handles are reused as soon as a window has gone, so the window table tells this state when one goes.
#pragma once

#include <optional>

#include "win16/types.h"

namespace win16::user {

class FocusState {
  public:
    HWND active() const { return active_; }
    HWND focus() const { return focus_; }
    HWND capture() const { return capture_; }
    // The task of the active window; none while nothing is active.
    std::optional<HTASK> activeTask() const { return activeTask_; }

    void setActive(HWND hwnd) { active_ = hwnd; }
    void setFocus(HWND hwnd) { focus_ = hwnd; }
    void setCapture(HWND hwnd) { capture_ = hwnd; }
    void releaseCapture() { capture_ = 0; }
    void setActiveTask(std::optional<HTASK> task) { activeTask_ = task; }

    // The window's handle is about to be freed: it holds no role any more.
    void windowGone(HWND hwnd);
    // The task has ended: the activation no longer belongs to it.
    void taskGone(HTASK task);

  private:
    HWND active_ = 0;
    HWND focus_ = 0;
    HWND capture_ = 0;
    std::optional<HTASK> activeTask_;
};

} // namespace win16::user
