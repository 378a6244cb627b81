#include "user/controls/control_font.h"

#include "windows.h"

namespace win16::user::controls {

HFONT FontOrSystem(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

FontMeasures MeasureFont(HFONT font) {
    FontMeasures m;
    HDC dc = GetDC(0);
    if (!dc) return m;
    HGDIOBJ old = SelectObject(dc, FontOrSystem(font));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) {
        m.height = tm.tmHeight > 0 ? tm.tmHeight : m.height;
        m.average = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : m.average;
    }
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return m;
}

INT TextWidth(HFONT font, const std::string& text) {
    if (text.empty()) return 0;
    HDC dc = GetDC(0);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, FontOrSystem(font));
    DWORD extent = GetTextExtent(dc, text.c_str(), static_cast<INT>(text.size()));
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return static_cast<INT>(LOWORD(extent));
}

} // namespace win16::user::controls
