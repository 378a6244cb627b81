// Texts that travel in messages as far pointers: read with a bound, never past the segment's end, and
// written into a caller's buffer within its size and its segment.
#pragma once

#include <optional>
#include <string>

#include "win16/types.h"

namespace win16::user::controls {

// The NUL-terminated text at address, at most maxChars long; nothing when address is not readable.
std::optional<std::string> ReadFarText(SEGPTR address, std::size_t maxChars);
// Copies text and a NUL into the buffer at address, cut to bufferSize - 1 characters (bufferSize < 0:
// as much as the segment holds). The characters written, or -1 when nothing can be written there.
INT WriteFarText(SEGPTR address, const std::string& text, long bufferSize);
// Copies bytes without a NUL (EM_GETLINE); the count written, or -1.
INT WriteFarBytes(SEGPTR address, const std::string& bytes, long bufferSize);

} // namespace win16::user::controls
