// The desktop pattern's text on any bytes: a text it takes spells the same pattern again, and
// "(None)" is the only text of no pattern.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "user/windows/desktop_pattern.h"

using win16::user::DesktopPattern;
using win16::user::ParseDesktopPattern;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto pattern = ParseDesktopPattern(text);
    if (!pattern) return 0;
    if (pattern->none != (text == DesktopPattern::kNone)) std::abort();
    if (ParseDesktopPattern(pattern->text()) != pattern) std::abort();
    return 0;
}
