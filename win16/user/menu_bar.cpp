#include "user/menu_bar.h"

#include "user/internal.h"
#include "user/nonclient.h"
#include "user/ui_layer.h"
#include "windows.h"

namespace win16::user {

namespace {

Menu* BarOf(HWND hwnd) {
    UiLayer* ui = UiLayer::tryCurrent();
    HMENU h = GetMenu(hwnd);
    return ui && h ? ui->menus().find(h) : nullptr;
}

RECT BarRect(HWND hwnd) {
    User& u = User::current();
    Window* w = u.windows().find(hwnd);
    if (!w) return {};
    RECT box{0, 0, static_cast<INT>(w->windowRect.right - w->windowRect.left),
             static_cast<INT>(w->windowRect.bottom - w->windowRect.top)};
    return LayoutFrame(*w, box).menuBar;
}

// Each item takes its text's width and a character's width on either side; MF_HELP goes to the right.
void Layout(Menu& menu, HDC dc, const RECT& bar) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    INT pad = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
    INT x = bar.left;
    std::size_t help = menu.items.size();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if ((item.flags & MF_HELP) && help == menu.items.size()) help = i;
        INT width = static_cast<INT>(MenuTextWidth(dc, item.text) + 2 * pad);
        item.rect = RECT{x, bar.top, static_cast<INT>(x + width), bar.bottom};
        x = item.rect.right;
    }
    if (help < menu.items.size()) {
        INT shift = static_cast<INT>(bar.right - menu.items.back().rect.right);
        if (shift > 0)
            for (std::size_t i = help; i < menu.items.size(); ++i)
                OffsetRect(&menu.items[i].rect, shift, 0);
    }
}

} // namespace

INT MenuTextWidth(HDC dc, const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        if (text[i] == '\t') break;
        plain += text[i];
    }
    return static_cast<INT>(LOWORD(GetTextExtent(dc, plain.c_str(), static_cast<INT>(plain.size()))));
}

void DrawMenuText(HDC dc, const std::string& text, const RECT& box, bool rightPart) {
    std::size_t tab = text.find('\t');
    std::string left = text.substr(0, tab);
    RECT r = box;
    DrawText(dc, left.c_str(), static_cast<INT>(left.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (rightPart && tab != std::string::npos) {
        std::string right = text.substr(tab + 1);
        RECT rr = box;
        DrawText(dc, right.c_str(), static_cast<INT>(right.size()), &rr,
                 DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

void PaintMenuBarItems(HWND hwnd, HDC dc, const RECT& bar) {
    HBRUSH menuBrush = CreateSolidBrush(GetSysColor(COLOR_MENU));
    FillRect(dc, &bar, menuBrush);
    DeleteObject(menuBrush);
    Menu* menu = BarOf(hwnd);
    if (!menu) return;
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    Layout(*menu, dc, bar);
    INT oldMode = SetBkMode(dc, TRANSPARENT);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    INT pad = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
    for (const MenuItem& item : menu->items) {
        bool hilite = (item.flags & MF_HILITE) != 0;
        if (hilite) {
            HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &item.rect, b);
            DeleteObject(b);
        }
        SetTextColor(dc, GetSysColor(hilite                     ? COLOR_HIGHLIGHTTEXT
                                     : (item.flags & MF_GRAYED) ? COLOR_GRAYTEXT
                                                                : COLOR_MENUTEXT));
        RECT text = item.rect;
        text.left = static_cast<INT>(text.left + pad);
        DrawMenuText(dc, item.text, text, false);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void RepaintMenuBar(HWND hwnd) {
    RECT bar = BarRect(hwnd);
    if (IsRectEmpty(&bar)) return;
    if (HDC dc = GetWindowDC(hwnd)) {
        PaintMenuBarItems(hwnd, dc, bar);
        ReleaseDC(hwnd, dc);
    }
}

void LayoutMenuBar(HWND hwnd) {
    Menu* menu = BarOf(hwnd);
    RECT bar = BarRect(hwnd);
    if (!menu || IsRectEmpty(&bar)) return;
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    Layout(*menu, dc, bar);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
}

RECT MenuBarScreenRect(HWND hwnd) {
    RECT bar = BarRect(hwnd);
    RECT window{};
    GetWindowRect(hwnd, &window);
    OffsetRect(&bar, window.left, window.top);
    return bar;
}

int MenuBarItemAt(HWND hwnd, POINT screen) {
    Menu* menu = BarOf(hwnd);
    if (!menu) return -1;
    LayoutMenuBar(hwnd);
    RECT window{};
    GetWindowRect(hwnd, &window);
    POINT pt{static_cast<INT>(screen.x - window.left), static_cast<INT>(screen.y - window.top)};
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (InRect(menu->items[i].rect, pt)) return static_cast<int>(i);
    return -1;
}

RECT MenuBarItemScreenRect(HWND hwnd, std::size_t index) {
    Menu* menu = BarOf(hwnd);
    if (!menu || index >= menu->items.size()) return {};
    LayoutMenuBar(hwnd);
    RECT r = menu->items[index].rect;
    RECT window{};
    GetWindowRect(hwnd, &window);
    OffsetRect(&r, window.left, window.top);
    return r;
}

} // namespace win16::user
