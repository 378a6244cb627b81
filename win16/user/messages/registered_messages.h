// Messages named by a text rather than a number, so that programs that never saw each other's sources
// can agree on one: RegisterWindowMessage. As on Windows 3.1 the numbers are the names' atoms in the
// global atom table, held there for good, so a name keeps its number for the session even when a
// program deletes the same atom too often.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "win16/types.h"

namespace win16::user {

class RegisteredMessages {
  public:
    // The numbers given out: above every message that has a meaning of its own.
    static constexpr UINT kFirst = 0xC000;
    static constexpr UINT kLast = 0xFFFF;
    // Longest name taken: the longest atom.
    static constexpr std::size_t kMaxName = 255;

    // The name's number, the same for the same name in any letter case. 0 for an empty or overlong
    // name, or once every number is taken.
    UINT registerName(std::string_view name);
    // The name as it was first registered (or first added as a global atom) for a number from kFirst.
    std::optional<std::string> nameOf(UINT message) const;
};

} // namespace win16::user
