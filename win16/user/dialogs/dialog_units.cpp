#include "user/dialogs/dialog_units.h"

#include "windows.h"

namespace win16::user {

DialogUnits UnitsOfFont(HFONT font) {
    DialogUnits u;
    HDC dc = GetDC(0);
    if (!dc) return u;
    HGDIOBJ old = SelectObject(dc, font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0) u.baseY = tm.tmHeight;
    // The average over the alphabet suits a proportional face better than the font's own average.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    INT width = static_cast<INT>(LOWORD(GetTextExtent(dc, kAlphabet, 52)));
    if (width > 0)
        u.baseX = static_cast<INT>((width + 26) / 52);
    else if (tm.tmAveCharWidth > 0)
        u.baseX = tm.tmAveCharWidth;
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return u;
}

} // namespace win16::user
