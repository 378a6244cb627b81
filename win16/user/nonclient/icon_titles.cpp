#include "user/nonclient/icon_titles.h"

#include <algorithm>

#include "gdi/gdi_layer.h"
#include "user/nonclient/frame_painter.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user {
namespace {

HFONT TitleFont() {
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// A title wraps onto more lines unless SPI_SETICONTITLEWRAP turned that off.
UINT TitleLines(const IconTitle& t) {
    return t.wrap ? DT_WORDBREAK : DT_SINGLELINE;
}

} // namespace

std::vector<IconTitle> LayOutIconTitles(User& u) {
    return LayOutIconTitles(u, u.desktop(), u.focusState().active());
}

std::vector<IconTitle> LayOutIconTitles(User& u, HWND parent, HWND active) {
    std::vector<IconTitle> titles;
    Window* desktop = u.windows().find(parent);
    if (!desktop) return titles;
    // The DC is had only for a title to measure: the desktop asks after every rest, mostly with no
    // window minimized.
    HDC dc = 0;
    HGDIOBJ old = 0;
    // A title may be as wide as the icon spacing and is centred below its icon.
    INT widest = static_cast<INT>(GetSystemMetrics(SM_CXICONSPACING) - 4);
    for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
        Window* w = u.windows().find(*it);
        if (!w || !(w->style & WS_MINIMIZE) || !w->visibleFlag() || w->life == WindowLife::Destroying)
            continue;
        if (!dc) {
            dc = GetDC(0);
            old = SelectObject(dc, TitleFont());
        }
        IconTitle t;
        t.hwnd = w->hwnd;
        t.text = w->text;
        t.active = active == w->hwnd;
        t.wrap = u.parameters().iconTitleWrap;
        RECT measure{0, 0, widest, 0};
        DrawText(dc, t.text.c_str(), static_cast<INT>(t.text.size()), &measure,
                 DT_CALCRECT | TitleLines(t) | DT_CENTER | DT_NOPREFIX);
        INT width = static_cast<INT>(std::min<INT>(static_cast<INT>(measure.right + 4), widest + 4));
        INT height = static_cast<INT>(measure.bottom + 2);
        INT centre = static_cast<INT>((w->windowRect.left + w->windowRect.right) / 2);
        t.rect = RECT{static_cast<INT>(centre - width / 2), static_cast<INT>(w->windowRect.bottom + 2),
                      static_cast<INT>(centre - width / 2 + width),
                      static_cast<INT>(w->windowRect.bottom + 2 + height)};
        if (!t.text.empty()) titles.push_back(std::move(t));
    }
    if (dc) {
        SelectObject(dc, old);
        ReleaseDC(0, dc);
    }
    return titles;
}

void DrawIconTitle(HDC dc, const IconTitle& t) {
    HGDIOBJ old = SelectObject(dc, TitleFont());
    if (t.active) {
        FillRect(dc, &t.rect, gdi::SystemBrush(COLOR_ACTIVECAPTION));
        SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    RECT text = t.rect;
    InflateRect(&text, -2, -1);
    DrawText(dc, t.text.c_str(), static_cast<INT>(t.text.size()), &text,
             TitleLines(t) | DT_CENTER | DT_NOPREFIX);
    SelectObject(dc, old);
}

} // namespace win16::user
