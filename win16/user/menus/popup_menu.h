// A popup menu on the screen: a frameless bordered window of the popup-menu class that lays out and
// paints one menu's items (check marks, right-aligned accelerator texts, the arrow of a cascading item,
// separators, grayed and highlighted items, owner-drawn items).
#pragma once

#include <optional>

#include "user/menus/menu.h"
#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

inline constexpr const char* kPopupMenuClass = "#32768";

void RegisterPopupMenuClass();

// Lays the menu's items out in a column (client coordinates) and answers the size they take.
SIZE LayoutPopupMenu(Menu& menu, HWND owner);
// The popup window's own size: the laid-out items inside a border.
SIZE PopupWindowSize(Menu& menu, HWND owner);

// Opens a popup window for menu with its top-left corner at the screen point, kept on the screen.
// Where it has no room below `at`, and `aboveY` is given, it opens upwards with its bottom edge there,
// so that it never hides what it drops from (an icon at the screen's foot, a bar item).
// The window shows without taking the activation.
HWND OpenPopupWindow(HMENU menu, HWND owner, POINT at, std::optional<INT> aboveY = std::nullopt);

// The index of the item of the popup window at a screen point; -1 for none.
int PopupItemAt(HWND popup, POINT screen);
// An item's rectangle in screen coordinates.
RECT PopupItemScreenRect(HWND popup, std::size_t index);
HMENU PopupMenuOf(HWND popup);
void RepaintPopup(HWND popup);

} // namespace win16::user
