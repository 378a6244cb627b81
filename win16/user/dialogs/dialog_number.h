// The number in a dialog item's text, as GetDlgItemInt reads it: blanks around it, an optional sign
// (a minus only when signed), decimal digits, and nothing else.
#pragma once

#include <optional>

#include "win16/types.h"

namespace win16::user {

// The value as a 16-bit word; nothing for text that is not a number or lies outside -32768 to 32767
// (signed) or 0 to 65535 (unsigned).
std::optional<UINT> ParseDialogNumber(const char* text, bool isSigned);

} // namespace win16::user
