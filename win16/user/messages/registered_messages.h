// Messages named by a text rather than a number, so that programs that never saw each other's sources
// can agree on one: RegisterWindowMessage. One table serves the whole system, and a name keeps its
// number for the session, as on Windows 3.1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win16/types.h"

namespace win16::user {

class RegisteredMessages {
  public:
    // The numbers given out: above every message that has a meaning of its own.
    static constexpr UINT kFirst = 0xC000;
    static constexpr UINT kLast = 0xFFFF;
    // Longest name taken; the table's names are atoms on Windows 3.1, which end there.
    static constexpr std::size_t kMaxName = 255;

    // The name's number, the same for the same name in any letter case. 0 for an empty or overlong
    // name, or once every number is taken.
    UINT registerName(std::string_view name);
    // The name as it was first registered, for a number this table gave out.
    std::optional<std::string> nameOf(UINT message) const;

  private:
    std::unordered_map<std::string, UINT> byFoldedName_;
    std::vector<std::string> names_; // names_[message - kFirst]
};

} // namespace win16::user
