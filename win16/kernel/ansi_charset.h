// Letter case in the Windows ANSI character set (Latin-1 letters above 0xBF; 0xD7 and 0xF7 are signs).
#pragma once

#include <array>

#include "win16/types.h"

namespace win16::kernel {

enum class LetterCase : bool { Lower, Upper };

constexpr std::array<BYTE, 256> makeCaseTable(LetterCase to) {
    const bool upper = to == LetterCase::Upper;
    std::array<BYTE, 256> t{};
    for (int c = 0; c < 256; ++c) {
        int mapped = c;
        bool lower = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        bool capital = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
        if (upper && lower) mapped = c - 0x20;
        if (!upper && capital) mapped = c + 0x20;
        t[c] = static_cast<BYTE>(mapped);
    }
    return t;
}

inline constexpr std::array<BYTE, 256> kAnsiUpper = makeCaseTable(LetterCase::Upper);
inline constexpr std::array<BYTE, 256> kAnsiLower = makeCaseTable(LetterCase::Lower);

inline char ansiUpper(char c) {
    return static_cast<char>(kAnsiUpper[static_cast<BYTE>(c)]);
}
inline char ansiLower(char c) {
    return static_cast<char>(kAnsiLower[static_cast<BYTE>(c)]);
}

} // namespace win16::kernel
