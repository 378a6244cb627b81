// The frame every control's window procedure runs in, so that none repeats it: the state is made at
// WM_NCCREATE and held for the length of each message (a nested message may destroy the window), and at
// WM_NCDESTROY it lets go of what it holds and leaves the layer before DefWindowProc frees the window.
#pragma once

#include <memory>

#include "user/controls/control_layer.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user::controls {

// handle(hwnd, state, message, wParam, lParam) answers every message but WM_NCDESTROY, which the state's
// windowGoing stands for.
template <class State, class Handler>
LRESULT RunControl(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Handler&& handle) {
    if (message == WM_NCCREATE) ControlLayer::current().attach<State>(hwnd);
    const std::shared_ptr<State> s = StateOf<State>(hwnd);
    if (!s) return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        s->windowGoing(hwnd);
        ControlLayer::current().detach(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return handle(hwnd, s, message, wParam, lParam);
}

} // namespace win16::user::controls
