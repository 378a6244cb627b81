// Scripted keys as a keyboard makes them: virtual keys with their scan codes, and the strokes that type
// a character on a US layout.
#pragma once

#include <optional>
#include <vector>

#include "display/input_sink.h"

namespace win16::session {

struct Stroke {
    BYTE virtualKey;
    bool shift;
};

// The key that types c (CR, LF and tab included); empty for a character no key of the layout types.
std::optional<Stroke> StrokeForCharacter(char c);

// Key-down and key-up events for a virtual key with the scan code and extended bit its key has.
display::KeyEvent KeyEventFor(BYTE virtualKey, bool down);

// Presses the modifiers, then the key, and lets them go in the reverse order.
std::vector<display::KeyEvent> KeyCombination(BYTE virtualKey, bool shift, bool control, bool alt);

} // namespace win16::session
