// The menu bar in a window's frame: laying out its items in as many rows as the window's width needs,
// painting them, and finding the item under a point. The frame painter calls PaintMenuBarItems through
// the desktop's menu seam; the frame's layout asks MenuBarRowCount through the user layer's seams.
#pragma once

#include "user/menus/menu.h"
#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

// Lays out menu's items in bar (window coordinates) and paints them.
void PaintMenuBarItems(HWND hwnd, HDC dc, const RECT& bar);
// Paints hwnd's menu bar again now, through a window DC.
void RepaintMenuBar(HWND hwnd);
// The bar's rectangle in screen coordinates; empty when hwnd has no bar.
RECT MenuBarScreenRect(HWND hwnd);
// Lays out the bar's items (window coordinates) without painting.
void LayoutMenuBar(HWND hwnd);
// How many rows the items of bar take in a bar `width` pixels wide; 1 for an empty or unknown menu.
INT MenuBarRowCount(HMENU bar, INT width);
// The index of the bar item at a screen point; -1 for none.
int MenuBarItemAt(HWND hwnd, POINT screen);
// An item's rectangle in screen coordinates.
RECT MenuBarItemScreenRect(HWND hwnd, std::size_t index);

// Draws one menu text with its '&' underline; a tab splits it into a left part and a right-aligned part.
void DrawMenuText(HDC dc, const std::string& text, const RECT& box, bool rightPart);
INT MenuTextWidth(HDC dc, const std::string& text);

} // namespace win16::user
