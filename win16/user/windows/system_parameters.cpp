// SystemParametersInfo: each action reads a setting or changes it where the system acts on it, and a
// change names the WIN.INI key that keeps it, written only with SPIF_UPDATEINIFILE and told to every
// top-level window only with SPIF_SENDWININICHANGE as well.
#include "user/windows/system_parameters.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "gdi/gdi_layer.h"
#include "kernel/far_stack.h"
#include "user/windows/desktop_pattern.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/profile.h"

namespace win16::user {

namespace {

constexpr const char* kWindows = "windows";
constexpr const char* kDesktop = "Desktop";
// The longest file name or pattern taken from a program.
constexpr std::size_t kMaxText = 260;

// What a change leaves for WIN.INI.
struct Change {
    const char* section;
    const char* key;
    std::string value;
};

std::string Number(int value) {
    return std::to_string(value);
}

std::string Flag(bool on) {
    return on ? "1" : "0";
}

template <class T> BOOL Give(LPVOID out, T value) {
    if (!out) return FALSE;
    *static_cast<T*>(out) = value;
    return TRUE;
}

INT Clamped(UINT value, SettingRange range) {
    return static_cast<INT>(range.clamp(static_cast<long>(value)));
}

// A program's text, at most kMaxText characters of it.
std::string HostText(LPVOID text) {
    const char* chars = static_cast<const char*>(text);
    return std::string(chars, strnlen(chars, kMaxText));
}

std::string ProfileText(const char* section, const char* key, const char* fallback) {
    char text[kMaxText + 1];
    GetProfileString(section, key, fallback, text, sizeof text);
    return text;
}

// A new border width changes every sizing frame: each window with one works its client area out again.
void FramesChanged(User& u) {
    const Window* desktop = u.windows().find(u.desktop());
    if (!desktop) return;
    for (HWND h : u.windows().descendants(*desktop)) {
        const Window* w = u.windows().find(h);
        if (w && (w->style & WS_THICKFRAME) && w->life == WindowLife::Alive)
            SetWindowPos(h, 0, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The change an action makes, or nothing for a read (answered through `answer`) or a refusal.
struct Outcome {
    Outcome(BOOL read) : answer(read) {}
    Outcome(Change made) : change(std::move(made)) {}
    BOOL answer = TRUE;
    std::optional<Change> change;
};

Outcome Apply(User& u, gdi::Gdi& g, UINT action, UINT param, LPVOID out) {
    SystemParameters& p = u.parameters();
    gdi::Gdi::MetricSettings& m = g.metricSettings();
    const bool on = param != 0;
    switch (action) {
    case SPI_GETBEEP: return {Give<BOOL>(out, p.beep)};
    case SPI_SETBEEP: p.beep = on; return Change{kWindows, "Beep", on ? "yes" : "no"};
    case SPI_GETBORDER: return {Give<INT>(out, m.border)};
    case SPI_SETBORDER:
        m.border = Clamped(param, setting_range::kBorder);
        FramesChanged(u);
        return Change{kWindows, "BorderWidth", Number(m.border)};
    case SPI_GETKEYBOARDSPEED: return {Give<INT>(out, p.keyboardSpeed)};
    case SPI_SETKEYBOARDSPEED:
        p.keyboardSpeed = Clamped(param, setting_range::kKeyboardSpeed);
        return Change{kWindows, "KeyboardSpeed", Number(p.keyboardSpeed)};
    case SPI_GETKEYBOARDDELAY: return {Give<INT>(out, p.keyboardDelay)};
    case SPI_SETKEYBOARDDELAY:
        p.keyboardDelay = Clamped(param, setting_range::kKeyboardDelay);
        return Change{kWindows, "KeyboardDelay", Number(p.keyboardDelay)};
    case SPI_GETSCREENSAVETIMEOUT: return {Give<INT>(out, p.screenSaveTimeout)};
    case SPI_SETSCREENSAVETIMEOUT:
        p.screenSaveTimeout = Clamped(param, setting_range::kSeconds);
        return Change{kWindows, "ScreenSaveTimeOut", Number(p.screenSaveTimeout)};
    case SPI_GETSCREENSAVEACTIVE: return {Give<BOOL>(out, p.screenSaveActive)};
    case SPI_SETSCREENSAVEACTIVE:
        p.screenSaveActive = on;
        return Change{kWindows, "ScreenSaveActive", Flag(on)};
    case SPI_GETGRIDGRANULARITY: return {Give<INT>(out, p.gridGranularity)};
    case SPI_SETGRIDGRANULARITY:
        p.gridGranularity = Clamped(param, setting_range::kGridGranularity);
        return Change{kDesktop, "GridGranularity", Number(p.gridGranularity)};
    case SPI_SETDESKWALLPAPER: {
        // No name: the one WIN.INI holds. The desktop draws neither a wallpaper nor a pattern.
        std::string name = out ? HostText(out) : ProfileText(kDesktop, "Wallpaper", "(None)");
        p.wallpaper = name.empty() ? "(None)" : name;
        return Change{kDesktop, "Wallpaper", p.wallpaper};
    }
    case SPI_SETDESKPATTERN: {
        // uParam -1: the pattern WIN.INI holds.
        std::string pattern = param == 0xFFFF ? ProfileText(kDesktop, "Pattern", "(None)")
                              : out           ? HostText(out)
                                              : std::string();
        if (!ParseDesktopPattern(pattern)) return {FALSE};
        p.pattern = pattern;
        return Change{kDesktop, "Pattern", p.pattern};
    }
    case SPI_ICONHORIZONTALSPACING:
        // With somewhere to put it, the spacing is read instead.
        if (out) return {Give<INT>(out, g.iconSpacing())};
        g.setIconSpacing(Clamped(param, setting_range::kPixels));
        return Change{kDesktop, "IconSpacing", Number(g.iconSpacing())};
    case SPI_ICONVERTICALSPACING:
        if (out) return {Give<INT>(out, m.iconVerticalSpacing)};
        m.iconVerticalSpacing = std::max(Clamped(param, setting_range::kPixels), gdi::Gdi::kIconSize);
        return Change{kDesktop, "IconVerticalSpacing", Number(m.iconVerticalSpacing)};
    case SPI_GETICONTITLEWRAP: return {Give<BOOL>(out, p.iconTitleWrap)};
    case SPI_SETICONTITLEWRAP:
        p.iconTitleWrap = on;
        InvalidateRect(u.desktop(), nullptr, TRUE);
        return Change{kDesktop, "IconTitleWrap", Flag(on)};
    case SPI_GETMENUDROPALIGNMENT: return {Give<BOOL>(out, m.menuDropRight)};
    case SPI_SETMENUDROPALIGNMENT:
        m.menuDropRight = on;
        return Change{kWindows, "MenuDropAlignment", Flag(on)};
    case SPI_SETDOUBLECLKWIDTH:
        m.doubleClickWidth = Clamped(param, setting_range::kPixels);
        return Change{kWindows, "DoubleClickWidth", Number(m.doubleClickWidth)};
    case SPI_SETDOUBLECLKHEIGHT:
        m.doubleClickHeight = Clamped(param, setting_range::kPixels);
        return Change{kWindows, "DoubleClickHeight", Number(m.doubleClickHeight)};
    case SPI_SETDOUBLECLICKTIME:
        SetDoubleClickTime(param);
        return Change{kWindows, "DoubleClickSpeed", Number(GetDoubleClickTime())};
    case SPI_SETMOUSEBUTTONSWAP: SwapMouseButton(on); return Change{kWindows, "SwapMouseButtons", Flag(on)};
    case SPI_GETICONTITLELOGFONT:
        if (!out || param < sizeof(LOGFONT)) return {FALSE};
        return Outcome(static_cast<BOOL>(GetObject(GetStockObject(ANSI_VAR_FONT), sizeof(LOGFONT), out) > 0));
    case SPI_GETFASTTASKSWITCH: return {Give<BOOL>(out, p.fastTaskSwitch)};
    case SPI_SETFASTTASKSWITCH: p.fastTaskSwitch = on; return Change{kWindows, "CoolSwitch", Flag(on)};
    default: return {FALSE};
    }
}

} // namespace

} // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL SystemParametersInfo(UINT action, UINT param, LPVOID out, UINT flags) {
    User* u = User::tryCurrent();
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    if (!u || !g) return FALSE;
    Outcome outcome = Apply(*u, *g, action, param, out);
    if (!outcome.answer || !outcome.change || !(flags & SPIF_UPDATEINIFILE)) return outcome.answer;
    const Change& c = *outcome.change;
    WriteProfileString(c.section, c.key, c.value.c_str());
    if (flags & SPIF_SENDWININICHANGE) {
        kernel::FarStackFrame frame;
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0,
                    static_cast<LPARAM>(frame.pushText(c.section).value()));
    }
    return TRUE;
}
