// A bounded reader over the bytes of a menu or dialog template: every read checks that the bytes are
// there, and a text must end with its NUL inside the template and within a length limit.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "win16/farptr.h"
#include "win16/types.h"

namespace win16::user {

// The bytes readable from a far address to the end of its segment (at most 64 KiB); empty when none.
std::span<const BYTE> FarTemplateBytes(SEGPTR at);

class TemplateReader {
  public:
    explicit TemplateReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    std::optional<BYTE> byte();
    std::optional<WORD> word();
    std::optional<DWORD> dword();
    // A NUL-terminated text of at most maxLength characters before its NUL.
    std::optional<std::string> text(std::size_t maxLength = 255);
    // The next byte without taking it.
    std::optional<BYTE> peek() const;

    std::size_t offset() const { return at_; }
    bool atEnd() const { return at_ >= bytes_.size(); }

  private:
    std::span<const BYTE> bytes_;
    std::size_t at_ = 0;
};

} // namespace win16::user
