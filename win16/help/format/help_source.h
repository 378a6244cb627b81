// The help compiler's front end: turns a help source (the readable text described in
// docs/help-format.md) into a document, or into the errors it found, each with its line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/format/help_document.h"

namespace win16::help {

struct SourceError {
    int line = 0;
    std::string message;
};

struct HelpCompile {
    std::optional<HelpDocument> document; // only when there are no errors
    std::vector<SourceError> errors;
};

// Sources larger than this are refused whole.
inline constexpr std::size_t kMaxHelpSourceSize = 8u << 20;

HelpCompile CompileHelpSource(std::string_view source);

} // namespace win16::help
