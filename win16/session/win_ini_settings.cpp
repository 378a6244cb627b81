#include "session/win_ini_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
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

} // namespace

void ApplyWinIniSettings(kernel::Kernel& kernel, gdi::Gdi& gdi) {
    kernel::ProfileFiles& profiles = kernel.profiles();
    const kernel::ProfileText winIni = profiles.read(0, profiles.pathOf("WIN.INI"));
    for (int i = 0; i < static_cast<int>(std::size(kColorKeys)); ++i) {
        COLORREF color = 0;
        if (auto value = winIni.value("colors", kColorKeys[i]); value && ReadColor(*value, color))
            gdi.setSysColor(i, color);
    }
    // Read as GetProfileInt reads a number: its leading digits, 0 when there are none.
    if (auto value = winIni.value("Desktop", "IconSpacing")) {
        int pixels = 0;
        std::from_chars(value->data(), value->data() + value->size(), pixels);
        gdi.setIconSpacing(static_cast<INT>(std::min(pixels, 0x7FFF)));
    }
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
