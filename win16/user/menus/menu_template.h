// Reads a MENU template (Windows 3.1's layout) into menus of a MenuTable. Bounded: a template that ends
// early, nests deeper than kMaxDepth or has a text without its NUL makes no menu at all.
#pragma once

#include <span>

#include "user/menus/menu.h"

namespace win16::user {

constexpr int kMaxMenuDepth = 16;

// The new menu bar (its popups made as well), or 0 for a bad template.
HMENU BuildMenuFromTemplate(MenuTable& table, std::span<const BYTE> bytes);

} // namespace win16::user
