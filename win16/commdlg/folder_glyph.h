// The small folder pictures of the Directories list: open for the folders on the way to the current
// one, closed for its subfolders.
#pragma once

#include "commdlg/folder_rows.h"
#include "win16/types.h"

namespace win16::commdlg {

inline constexpr INT kFolderGlyphWidth = 16;
inline constexpr INT kFolderGlyphHeight = 12;

// Draws the folder with its top left corner at (x, y), outlined in the colour of the row's text.
void DrawFolder(HDC dc, INT x, INT y, FolderKind kind, bool selected);

} // namespace win16::commdlg
