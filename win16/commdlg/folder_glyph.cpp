#include "commdlg/folder_glyph.h"

#include "windows.h"

namespace win16::commdlg {

void DrawFolder(HDC dc, INT x, INT y, FolderKind kind, bool selected) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HBRUSH back = CreateSolidBrush(RGB(192, 192, 0));
    HBRUSH front = CreateSolidBrush(RGB(255, 255, 128));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, back);
    // The tab, then the body; an open folder tips its front leaf forwards.
    Rectangle(dc, x, y, x + 6, y + 3);
    Rectangle(dc, x, y + 2, x + 14, y + 12);
    if (kind == FolderKind::Open) {
        SelectObject(dc, front);
        const POINT leaf[] = {{x, static_cast<INT>(y + 11)},
                              {static_cast<INT>(x + 3), static_cast<INT>(y + 5)},
                              {static_cast<INT>(x + 16), static_cast<INT>(y + 5)},
                              {static_cast<INT>(x + 13), static_cast<INT>(y + 11)}};
        Polygon(dc, leaf, 4);
    } else {
        SelectObject(dc, front);
        Rectangle(dc, x, y + 4, x + 14, y + 12);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(front);
    DeleteObject(back);
    DeleteObject(pen);
}

} // namespace win16::commdlg
