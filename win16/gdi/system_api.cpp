// System colours and metrics: Windows 3.1's defaults on a VGA screen, with the screen's real size.
#include "gdi/gdi_layer.h"

namespace gdi = win16::gdi;

DWORD GetSysColor(INT index) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    return g ? g->sysColor(index) : 0;
}

void SetSysColors(INT count, const INT* indexes, const COLORREF* colors) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    if (!g || !indexes || !colors) return;
    for (INT i = 0; i < count; ++i)
        g->setSysColor(indexes[i], colors[i]);
    if (count > 0) g->sysColorsChanged();
}

INT GetSystemMetrics(INT index) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    const INT cx = g ? static_cast<INT>(g->screen().width()) : 640;
    const INT cy = g ? static_cast<INT>(g->screen().height()) : 480;
    const gdi::Gdi::MetricSettings settings = g ? g->metricSettings() : gdi::Gdi::MetricSettings{};
    constexpr INT kCaption = 20;
    switch (index) {
    case SM_CXSCREEN: return cx;
    case SM_CYSCREEN: return cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return cx;
    case SM_CYFULLSCREEN: return static_cast<INT>(cy - kCaption);
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME: return static_cast<INT>(settings.border + 1);
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: return settings.doubleClickWidth;
    case SM_CYDOUBLECLK: return settings.doubleClickHeight;
    case SM_CXICONSPACING: return g ? g->iconSpacing() : 75;
    case SM_CYICONSPACING: return settings.iconVerticalSpacing;
    case SM_SWAPBUTTON: return settings.swapButtons ? 1 : 0;
    case SM_MENUDROPALIGNMENT: return settings.menuDropRight ? 1 : 0;
    default: return 0;
    }
}
