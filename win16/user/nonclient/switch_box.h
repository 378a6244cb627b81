// Alt+Tab with Alt held down: a box in the middle of the screen shows the icon and title of the window
// that letting go of Alt switches to. Tab moves on down the order, Shift+Tab back, Esc leaves the active
// window where it is. The box is a topmost popup that saves the bits under it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "win16/types.h"

namespace win16::user {

// Registers the box's window class; the Desktop does it once when it is made.
void RegisterSwitchBoxClass();

// The walk through the switchable windows, topmost first: where it stands and which way a Tab goes.
class SwitchWalk {
  public:
    SwitchWalk(std::vector<HWND> order, HWND active, bool backwards);
    HWND current() const { return order_.empty() ? HWND(0) : order_[at_]; }
    void step(bool backwards);

  private:
    std::vector<HWND> order_;
    std::size_t at_ = 0;
};

// Runs the box from the window that heard Alt+Tab until Alt goes up; answers the window to switch to,
// or nothing when Esc cancelled or the loop was cut short.
std::optional<HWND> ChooseWithSwitchBox(HWND from, SwitchWalk walk);

} // namespace win16::user
