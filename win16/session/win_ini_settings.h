// What a starting system takes from WIN.INI, as Windows does when it starts: the system colours of
// [colors], the settings SystemParametersInfo changes ([windows] and [Desktop]) and the font files of
// [fonts]. Runs before any window exists, so nobody is told.
#pragma once

#include <optional>
#include <string>

namespace win16::kernel {
class Kernel;
class ProfileText;
} // namespace win16::kernel
namespace win16::gdi {
class Gdi;
}
namespace win16::user {
class User;
}

namespace win16::session {

// WIN.INI's keys for the settings SystemParametersInfo changes. Each is empty where its key is missing
// or holds no value the setting takes (a word for a number, a number out of its range, a malformed
// pattern): that setting keeps its default.
struct WinIniParameters {
    // [windows]
    std::optional<bool> beep;              // Beep
    std::optional<long> border;            // BorderWidth
    std::optional<bool> fastTaskSwitch;    // CoolSwitch
    std::optional<long> doubleClickTime;   // DoubleClickSpeed
    std::optional<long> doubleClickWidth;  // DoubleClickWidth
    std::optional<long> doubleClickHeight; // DoubleClickHeight
    std::optional<long> keyboardDelay;     // KeyboardDelay
    std::optional<long> keyboardSpeed;     // KeyboardSpeed
    std::optional<bool> menuDropRight;     // MenuDropAlignment
    std::optional<bool> screenSaveActive;  // ScreenSaveActive
    std::optional<long> screenSaveTimeout; // ScreenSaveTimeOut
    std::optional<bool> swapButtons;       // SwapMouseButtons
    // [Desktop]
    std::optional<long> gridGranularity;     // GridGranularity
    std::optional<long> iconSpacing;         // IconSpacing
    std::optional<long> iconVerticalSpacing; // IconVerticalSpacing
    std::optional<bool> iconTitleWrap;       // IconTitleWrap
    std::optional<std::string> wallpaper;    // Wallpaper
    std::optional<std::string> pattern;      // Pattern
};

WinIniParameters ReadWinIniParameters(const kernel::ProfileText& winIni);

void ApplyWinIniSettings(kernel::Kernel& kernel, gdi::Gdi& gdi, user::User& user);

} // namespace win16::session
