#include "user/windows/desktop_pattern.h"

#include <charconv>

namespace win16::user {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string DesktopPattern::text() const {
    if (none) return std::string(kNone);
    std::string out;
    for (BYTE row : rows) {
        if (!out.empty()) out += ' ';
        out += std::to_string(row);
    }
    return out;
}

std::optional<DesktopPattern> ParseDesktopPattern(std::string_view text) {
    if (text == DesktopPattern::kNone) return DesktopPattern{};
    DesktopPattern pattern;
    pattern.none = false;
    std::size_t rows = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        while (p != end && IsBlank(*p))
            ++p;
        if (p == end) break;
        if (rows == DesktopPattern::kRows) return std::nullopt;
        unsigned row = 0;
        auto [next, error] = std::from_chars(p, end, row);
        // Each number ends at a blank or the end: "12x" and "1,2" are no rows.
        if (error != std::errc() || row > 255 || (next != end && !IsBlank(*next))) return std::nullopt;
        pattern.rows[rows++] = static_cast<BYTE>(row);
        p = next;
    }
    if (rows == 0) return std::nullopt;
    return pattern;
}

} // namespace win16::user
