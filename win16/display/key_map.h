// Physical keys (SDL scancodes) to Windows virtual-key codes and PC scan codes, on a US layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "display/input_sink.h"

namespace win16::display {

struct KeyCode {
    BYTE virtualKey;
    BYTE scanCode;
    bool extended;
};

// `numLock` decides whether the numeric pad gives digits or moves the caret. Empty for keys Windows 3.1
// does not know.
std::optional<KeyCode> MapSdlScancode(int scancode, bool numLock);

// UTF-8 text to the ANSI character set; characters it has no place for are left out.
std::string Utf8ToAnsi(std::string_view utf8);
// ANSI text to UTF-8, for the host's own window title; codes the set leaves empty are left out.
std::string AnsiToUtf8(std::string_view ansi);

} // namespace win16::display
