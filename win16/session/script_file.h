// The host files a session reads for its scripts: the script itself and the files `expect file` checks.
// Only regular files are read, opened so that a FIFO or a device is refused at once and never waited
// on, and never more than a bound.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "session/script.h"

namespace win16::session {

// The first `limit` bytes of a regular file, or nothing with the reason in `why`.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, std::string& why);

// Reads and parses a script file: "FILE: ..." when it cannot be read or is longer than a script may be.
std::variant<Script, ScriptError> LoadScriptFile(const std::string& file);

} // namespace win16::session
