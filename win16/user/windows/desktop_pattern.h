// The desktop's 8-by-8 pattern as WIN.INI's [Desktop] Pattern and SPI_SETDESKPATTERN spell it: "(None)",
// or up to eight numbers from 0 to 255 apart by blanks, the rows from the top with bit 7 the leftmost
// pixel. Rows left out are 0.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "win16/types.h"

namespace win16::user {

struct DesktopPattern {
    static constexpr std::string_view kNone = "(None)";
    static constexpr std::size_t kRows = 8;

    bool none = true;
    std::array<BYTE, kRows> rows{};

    // "(None)", or the eight rows as numbers.
    std::string text() const;
    friend bool operator==(const DesktopPattern&, const DesktopPattern&) = default;
};

// Nothing for a text that is neither: a word, a number past 255, a ninth row, a sign.
std::optional<DesktopPattern> ParseDesktopPattern(std::string_view text);

} // namespace win16::user
