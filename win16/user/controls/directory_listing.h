// What LB_DIR and CB_DIR put in a list: the files of a DOS directory that match a file pattern
// with DOS wildcards ("*.TXT", "A?C.*"), "[NAME]" for its subdirectories and "[-X-]" for the drives,
// as the DDL_ attributes ask. Names come back in their DOS (upper-case) form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace win16::user::controls {

// The longest file pattern read from a program.
constexpr std::size_t kMaxFileSpec = 127;

// DOS wildcard matching without regard to case: `*` any run, `?` any one character; a pattern part
// after the last dot matches the extension, and "*.*" matches names without one too.
bool MatchesDosWildcard(std::string_view pattern, std::string_view name);

// Nothing when the directory of pattern does not exist or the pattern is not a DOS path.
std::optional<std::vector<std::string>> ListDirectory(std::string_view pattern, UINT attributes, HTASK task);

} // namespace win16::user::controls
