// What a starting system reads from WIN.INI's [windows] and [Desktop] on any bytes as every key's
// value: each setting it takes is within the setting's range, and a pattern it takes is one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "kernel/profile_text.h"
#include "session/win_ini_settings.h"
#include "user/windows/desktop_pattern.h"
#include "user/windows/system_parameters.h"

namespace {

using win16::session::WinIniParameters;
using win16::user::SettingRange;
namespace range = win16::user::setting_range;

constexpr const char* kWindowsKeys[] = {
    "Beep",
    "BorderWidth",
    "CoolSwitch",
    "DoubleClickSpeed",
    "DoubleClickWidth",
    "DoubleClickHeight",
    "KeyboardDelay",
    "KeyboardSpeed",
    "MenuDropAlignment",
    "ScreenSaveActive",
    "ScreenSaveTimeOut",
    "SwapMouseButtons",
};
constexpr const char* kDesktopKeys[] = {
    "GridGranularity", "IconSpacing", "IconVerticalSpacing", "IconTitleWrap", "Wallpaper", "Pattern",
};

void Check(const std::optional<long>& value, SettingRange range) {
    if (value && !range.holds(*value)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), std::min<size_t>(size, 1024));
    std::string file = "[windows]\r\n";
    for (const char* key : kWindowsKeys)
        file += std::string(key) + "=" + value + "\r\n";
    file += "[Desktop]\r\n";
    for (const char* key : kDesktopKeys)
        file += std::string(key) + "=" + value + "\r\n";
    const WinIniParameters read = win16::session::ReadWinIniParameters(win16::kernel::ProfileText(file));
    Check(read.border, range::kBorder);
    Check(read.doubleClickTime, range::kMilliseconds);
    Check(read.doubleClickWidth, range::kPixels);
    Check(read.doubleClickHeight, range::kPixels);
    Check(read.keyboardDelay, range::kKeyboardDelay);
    Check(read.keyboardSpeed, range::kKeyboardSpeed);
    Check(read.screenSaveTimeout, range::kSeconds);
    Check(read.gridGranularity, range::kGridGranularity);
    Check(read.iconSpacing, range::kPixels);
    Check(read.iconVerticalSpacing, range::kPixels);
    if (read.pattern && !win16::user::ParseDesktopPattern(*read.pattern)) std::abort();
    if (read.wallpaper && (read.wallpaper->empty() || read.wallpaper->size() > 260)) std::abort();
    return 0;
}
