// The compiled help file: a header with a magic and a version, fixed-size tables of topics, keywords,
// paragraphs and spans, and one block of texts (layout in docs/help-format.md). The reader trusts
// nothing: every count, offset and length is checked against the buffer before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "help/format/help_document.h"

namespace win16::help {

inline constexpr char kHelpMagic[8] = {'W', '1', '6', 'H', 'E', 'L', 'P', 0x1A};
inline constexpr std::uint16_t kHelpVersion = 1;
// Larger files are refused before they are read.
inline constexpr std::size_t kMaxHelpFileSize = 16u << 20;
// All the texts of a document together, shared ones counted each time they are used.
inline constexpr std::size_t kMaxHelpTextSize = 32u << 20;

enum class HelpFileError {
    None,
    NotHelpFile, // no magic: some other kind of file
    WrongVersion,
    Damaged, // the magic is right but a count, offset or length is not
};

struct HelpFileRead {
    std::optional<HelpDocument> document;
    HelpFileError error = HelpFileError::None;
    std::string detail; // what was wrong, for a tool or a test
};

HelpFileRead ReadHelpFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteHelpFile(const HelpDocument& document);

} // namespace win16::help
