#include "session/win_ini_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/desktop_pattern.h"
#include "user/windows/system_parameters.h"
#include "user/windows/user_layer.h"
#include "win16/gdi.h"

namespace win16::session {

namespace {

// The [colors] keys, in COLOR_ order.
constexpr const char* kColorKeys[] = {
    "Scrollbar",    "Background",        "ActiveTitle",   "InactiveTitle", "Menu",         "Window",
    "WindowFrame",  "MenuText",          "WindowText",    "TitleText",     "ActiveBorder", "InactiveBorder",
    "AppWorkspace", "Hilight",           "HilightText",   "ButtonFace",    "ButtonShadow", "GrayText",
    "ButtonText",   "InactiveTitleText", "ButtonHilight",
};

// "R G B" with each part from 0 to 255; nothing else counts.
bool ReadColor(const std::string& text, COLORREF& color) {
    int r = -1, g = -1, b = -1;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d %d %d %c", &r, &g, &b, &rest) != 3) return false;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
    color = RGB(r, g, b);
    return true;
}

constexpr const char* kWindows = "windows";
constexpr const char* kDesktop = "Desktop";
// The longest wallpaper file name taken.
constexpr std::size_t kMaxFileName = 260;

using user::SettingRange;
namespace range = user::setting_range;
// A switch is 0 or 1.
constexpr SettingRange kSwitch{0, 1};

struct NumberKey {
    const char* section;
    const char* key;
    SettingRange range;
    std::optional<long> WinIniParameters::*field;
};
constexpr NumberKey kNumberKeys[] = {
    {kWindows, "BorderWidth", range::kBorder, &WinIniParameters::border},
    {kWindows, "DoubleClickSpeed", range::kMilliseconds, &WinIniParameters::doubleClickTime},
    {kWindows, "DoubleClickWidth", range::kPixels, &WinIniParameters::doubleClickWidth},
    {kWindows, "DoubleClickHeight", range::kPixels, &WinIniParameters::doubleClickHeight},
    {kWindows, "KeyboardDelay", range::kKeyboardDelay, &WinIniParameters::keyboardDelay},
    {kWindows, "KeyboardSpeed", range::kKeyboardSpeed, &WinIniParameters::keyboardSpeed},
    {kWindows, "ScreenSaveTimeOut", range::kSeconds, &WinIniParameters::screenSaveTimeout},
    {kDesktop, "GridGranularity", range::kGridGranularity, &WinIniParameters::gridGranularity},
    {kDesktop, "IconSpacing", range::kPixels, &WinIniParameters::iconSpacing},
    {kDesktop, "IconVerticalSpacing", range::kPixels, &WinIniParameters::iconVerticalSpacing},
};

struct SwitchKey {
    const char* section;
    const char* key;
    std::optional<bool> WinIniParameters::*field;
};
constexpr SwitchKey kSwitchKeys[] = {
    {kWindows, "Beep", &WinIniParameters::beep},
    {kWindows, "CoolSwitch", &WinIniParameters::fastTaskSwitch},
    {kWindows, "MenuDropAlignment", &WinIniParameters::menuDropRight},
    {kWindows, "ScreenSaveActive", &WinIniParameters::screenSaveActive},
    {kWindows, "SwapMouseButtons", &WinIniParameters::swapButtons},
    {kDesktop, "IconTitleWrap", &WinIniParameters::iconTitleWrap},
};

// Read as GetProfileInt reads a number, its leading digits ("120 pixels" is 120), but a value with
// none, or too long a number, is no number at all rather than 0.
std::optional<long> ReadNumber(std::string_view text, SettingRange range) {
    long number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc() ||
        !range.holds(number))
        return std::nullopt;
    return number;
}

bool Is(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// 1 or 0, or Beep's "yes" or "no".
std::optional<bool> ReadSwitch(std::string_view text) {
    if (Is(text, "yes")) return true;
    if (Is(text, "no")) return false;
    if (auto number = ReadNumber(text, kSwitch)) return *number == 1;
    return std::nullopt;
}

} // namespace

WinIniParameters ReadWinIniParameters(const kernel::ProfileText& winIni) {
    WinIniParameters read;
    for (const NumberKey& k : kNumberKeys)
        if (auto value = winIni.value(k.section, k.key)) read.*k.field = ReadNumber(*value, k.range);
    for (const SwitchKey& k : kSwitchKeys)
        if (auto value = winIni.value(k.section, k.key)) read.*k.field = ReadSwitch(*value);
    if (auto name = winIni.value(kDesktop, "Wallpaper");
        name && !name->empty() && name->size() <= kMaxFileName)
        read.wallpaper = *name;
    if (auto pattern = winIni.value(kDesktop, "Pattern"); pattern && user::ParseDesktopPattern(*pattern))
        read.pattern = *pattern;
    return read;
}

void ApplyWinIniSettings(kernel::Kernel& kernel, gdi::Gdi& gdi, user::User& user) {
    kernel::ProfileFiles& profiles = kernel.profiles();
    const kernel::ProfileText winIni = profiles.read(0, profiles.pathOf("WIN.INI"));
    for (int i = 0; i < static_cast<int>(std::size(kColorKeys)); ++i) {
        COLORREF color = 0;
        if (auto value = winIni.value("colors", kColorKeys[i]); value && ReadColor(*value, color))
            gdi.setSysColor(i, color);
    }
    const WinIniParameters read = ReadWinIniParameters(winIni);
    user::SystemParameters& p = user.parameters();
    gdi::Gdi::MetricSettings& m = gdi.metricSettings();
    if (read.beep) p.beep = *read.beep;
    if (read.border) m.border = static_cast<INT>(*read.border);
    if (read.fastTaskSwitch) p.fastTaskSwitch = *read.fastTaskSwitch;
    if (read.doubleClickTime) user.doubleClickTime = static_cast<UINT>(*read.doubleClickTime);
    if (read.doubleClickWidth) m.doubleClickWidth = static_cast<INT>(*read.doubleClickWidth);
    if (read.doubleClickHeight) m.doubleClickHeight = static_cast<INT>(*read.doubleClickHeight);
    if (read.keyboardDelay) p.keyboardDelay = static_cast<INT>(*read.keyboardDelay);
    if (read.keyboardSpeed) p.keyboardSpeed = static_cast<INT>(*read.keyboardSpeed);
    if (read.menuDropRight) m.menuDropRight = *read.menuDropRight;
    if (read.screenSaveActive) p.screenSaveActive = *read.screenSaveActive;
    if (read.screenSaveTimeout) p.screenSaveTimeout = static_cast<INT>(*read.screenSaveTimeout);
    if (read.swapButtons) m.swapButtons = *read.swapButtons;
    if (read.gridGranularity) p.gridGranularity = static_cast<INT>(*read.gridGranularity);
    // An icon cell is never smaller than the icon.
    if (read.iconSpacing) gdi.setIconSpacing(static_cast<INT>(*read.iconSpacing));
    if (read.iconVerticalSpacing)
        m.iconVerticalSpacing = std::max(static_cast<INT>(*read.iconVerticalSpacing), gdi::Gdi::kIconSize);
    if (read.iconTitleWrap) p.iconTitleWrap = *read.iconTitleWrap;
    if (read.wallpaper) p.wallpaper = *read.wallpaper;
    if (read.pattern) p.pattern = *read.pattern;
    for (const std::string& key : winIni.keys("fonts")) {
        auto file = winIni.value("fonts", key);
        if (!file || file->empty()) continue;
        // A bare file name is one of the system directory's, where font files are installed.
        const std::string path = file->find_first_of(":\\/") == std::string::npos
                                     ? profiles.systemDirectory() + "\\" + *file
                                     : *file;
        AddFontResource(path.c_str());
    }
}

} // namespace win16::session
