#include "user/input/focus_state.h"

namespace win16::user {

void FocusState::windowGone(HWND hwnd) {
    if (!hwnd) return;
    if (focus_ == hwnd) focus_ = 0;
    if (capture_ == hwnd) capture_ = 0;
    if (active_ == hwnd) active_ = 0;
}

void FocusState::taskGone(HTASK task) {
    if (activeTask_ == task) activeTask_.reset();
}

} // namespace win16::user
