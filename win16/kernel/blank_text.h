// The blanks that profile lines, device entries and MODE fields may have around their values.
#pragma once

#include <string_view>

namespace win16::kernel {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Without the blanks at either end, nor the carriage return a line may keep.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace win16::kernel
