// The system-wide settings SystemParametersInfo reads and changes that USER keeps itself; the metrics
// among them (the sizing border, the double-click rectangle, the icon cells, the swapped buttons, the
// menus' drop alignment) are GDI's, and the double-click time is the input's.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16::user {

struct SystemParameters {
    bool beep = true;
    INT keyboardSpeed = 31;      // repeats, from 0 (slowest) to 31
    INT keyboardDelay = 2;       // from 0 (shortest) to 3
    INT screenSaveTimeout = 120; // seconds
    bool screenSaveActive = false;
    // Moved and sized windows snap to a grid of this many times 8 pixels; 0: no grid.
    INT gridGranularity = 0;
    bool iconTitleWrap = true;
    bool fastTaskSwitch = true; // Alt+Tab shows the switch box while Alt is held
    std::string wallpaper = "(None)";
    std::string pattern = "(None)";

    // The pixels a grid cell spans, 0 for none.
    INT gridPixels() const { return static_cast<INT>(gridGranularity * 8); }
};

} // namespace win16::user
