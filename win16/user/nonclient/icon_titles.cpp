#include "user/nonclient/icon_titles.h"

#include <algorithm>
#include <optional>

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

// The width and height of the title of the same text, wrap and room laid out before, if any.
std::optional<SIZE> SizeLaidOut(const std::vector<IconTitle>& previous, const IconTitle& t) {
    for (const IconTitle& p : previous)
        if (p.text == t.text && p.wrap == t.wrap && p.room == t.room)
            return SIZE{static_cast<INT>(p.rect.right - p.rect.left),
                        static_cast<INT>(p.rect.bottom - p.rect.top)};
    return std::nullopt;
}

} // namespace

std::vector<IconTitle> LayOutIconTitles(User& u, const std::vector<IconTitle>& previous) {
    return LayOutIconTitles(u, u.desktop(), u.focusState().active(), previous);
}

std::vector<IconTitle> LayOutIconTitles(User& u, HWND parent, HWND active,
                                        const std::vector<IconTitle>& previous) {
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
        IconTitle t;
        t.hwnd = w->hwnd;
        t.text = w->text;
        t.active = active == w->hwnd;
        t.wrap = u.parameters().iconTitleWrap;
        t.room = widest;
        std::optional<SIZE> size = SizeLaidOut(previous, t);
        if (!size) {
            if (!dc) {
                dc = GetDC(0);
                old = SelectObject(dc, TitleFont());
            }
            RECT measure{0, 0, widest, 0};
            DrawText(dc, t.text.c_str(), static_cast<INT>(t.text.size()), &measure,
                     DT_CALCRECT | TitleLines(t) | DT_CENTER | DT_NOPREFIX);
            size = SIZE{static_cast<INT>(std::min<INT>(static_cast<INT>(measure.right + 4), widest + 4)),
                        static_cast<INT>(measure.bottom + 2)};
        }
        const INT width = size->cx;
        const INT height = size->cy;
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
