// The system-wide settings SystemParametersInfo reads and changes that USER keeps itself; the metrics
// among them (the sizing border, the double-click rectangle, the icon cells, the swapped buttons, the
// menus' drop alignment) are GDI's, and the double-click time is the input's.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16::user {

// The values a setting keeps to: SystemParametersInfo brings a program's value into them, and a value
// WIN.INI holds outside them is not taken.
struct SettingRange {
    long lo, hi;
    constexpr bool holds(long value) const { return value >= lo && value <= hi; }
    constexpr long clamp(long value) const { return value < lo ? lo : value > hi ? hi : value; }
};

namespace setting_range {
inline constexpr SettingRange kBorder{1, 49};
inline constexpr SettingRange kKeyboardSpeed{0, 31};
inline constexpr SettingRange kKeyboardDelay{0, 3};
inline constexpr SettingRange kGridGranularity{0, 49};
inline constexpr SettingRange kSeconds{0, 0x7FFF};      // the screen saver's wait
inline constexpr SettingRange kPixels{0, 0x7FFF};       // the double-click rectangle, the icon cells
inline constexpr SettingRange kMilliseconds{1, 0xFFFF}; // the double-click time
} // namespace setting_range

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
