#include "session/keystrokes.h"

#include <array>
#include <cstring>

#include "display/key_map.h"
#include "win16/constants.h"

namespace win16::session {
namespace {

struct ScanCode {
    BYTE scan = 0;
    bool extended = false;
};

// The physical key of every virtual key, worked out once from the display's own keyboard map (with Num
// Lock on, so that arrows and editing keys are the extended ones and the pad gives digits).
const std::array<ScanCode, 256>& ScanCodes() {
    static const std::array<ScanCode, 256> table = [] {
        std::array<ScanCode, 256> t{};
        for (int sdl = 0; sdl < 512; ++sdl) {
            auto code = display::MapSdlScancode(sdl, true);
            if (code && t[code->virtualKey].scan == 0) t[code->virtualKey] = {code->scanCode, code->extended};
        }
        return t;
    }();
    return table;
}

// Punctuation on a US keyboard: unshifted and shifted characters of each key.
struct Punctuation {
    char plain, shifted;
    BYTE vk;
};
constexpr Punctuation kPunctuation[] = {
    {'-', '_', 0xBD},  {'=', '+', 0xBB}, {'[', '{', 0xDB},  {']', '}', 0xDD},
    {'\\', '|', 0xDC}, {';', ':', 0xBA}, {'\'', '"', 0xDE}, {',', '<', 0xBC},
    {'.', '>', 0xBE},  {'/', '?', 0xBF}, {'`', '~', 0xC0},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

} // namespace

std::optional<Stroke> StrokeForCharacter(char c) {
    if (c >= 'a' && c <= 'z') return Stroke{static_cast<BYTE>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return Stroke{static_cast<BYTE>(c), true};
    if (c >= '0' && c <= '9') return Stroke{static_cast<BYTE>(c), false};
    switch (c) {
    case ' ': return Stroke{VK_SPACE, false};
    case '\n':
    case '\r': return Stroke{VK_RETURN, false};
    case '\t': return Stroke{VK_TAB, false};
    case '\b': return Stroke{VK_BACK, false};
    case '\x1b': return Stroke{VK_ESCAPE, false};
    default: break;
    }
    if (const char* d = c ? std::strchr(kShiftedDigits, c) : nullptr)
        return Stroke{static_cast<BYTE>('0' + (d - kShiftedDigits)), true};
    for (const Punctuation& p : kPunctuation) {
        if (c == p.plain) return Stroke{p.vk, false};
        if (c == p.shifted) return Stroke{p.vk, true};
    }
    return std::nullopt;
}

display::KeyEvent KeyEventFor(BYTE virtualKey, bool down) {
    const ScanCode& s = ScanCodes()[virtualKey];
    display::KeyEvent e;
    e.virtualKey = virtualKey;
    e.scanCode = s.scan;
    e.extended = s.extended;
    e.down = down;
    return e;
}

std::vector<display::KeyEvent> KeyCombination(BYTE virtualKey, bool shift, bool control, bool alt) {
    std::vector<BYTE> held;
    if (control) held.push_back(VK_CONTROL);
    if (alt) held.push_back(VK_MENU);
    if (shift) held.push_back(VK_SHIFT);
    std::vector<display::KeyEvent> events;
    for (BYTE m : held)
        events.push_back(KeyEventFor(m, true));
    events.push_back(KeyEventFor(virtualKey, true));
    events.push_back(KeyEventFor(virtualKey, false));
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        events.push_back(KeyEventFor(*it, false));
    return events;
}

} // namespace win16::session
