#include "user/menus/menu_bar.h"

#include <algorithm>
#include <vector>

#include "gdi/mnemonic.h"
#include "user/nonclient/frame_painter.h"
#include "user/nonclient/nonclient.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"
#include "win16/user.h"
#include "windows.h"

namespace win16::user {

namespace {

Menu* MenuOf(HMENU h) {
    UiLayer* ui = UiLayer::tryCurrent();
    return ui && h ? ui->menus().find(h) : nullptr;
}

Menu* BarOf(HWND hwnd) {
    return MenuOf(GetMenu(hwnd));
}

RECT BarRect(HWND hwnd) {
    User& u = User::current();
    Window* w = u.windows().find(hwnd);
    if (!w) return {};
    RECT box{0, 0, static_cast<INT>(w->windowRect.right - w->windowRect.left),
             static_cast<INT>(w->windowRect.bottom - w->windowRect.top)};
    return LayoutFrame(*w, box).menuBar;
}

// The system font on a screen DC: what the bar is measured with when nothing is being painted.
class ScreenFontDc {
  public:
    ScreenFontDc() : dc_(GetDC(0)), old_(SelectObject(dc_, GetStockObject(SYSTEM_FONT))) {}
    ~ScreenFontDc() {
        SelectObject(dc_, old_);
        ReleaseDC(0, dc_);
    }
    ScreenFontDc(const ScreenFontDc&) = delete;
    ScreenFontDc& operator=(const ScreenFontDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

INT ItemPad(HDC dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
}

// A glyph item is as wide as a caption box.
INT GlyphWidth() {
    return static_cast<INT>(GetSystemMetrics(SM_CXSIZE) + 2);
}

// Draws a glyph item in the middle of its place in the bar.
void PaintGlyph(HDC dc, const MenuItem& item) {
    const INT size = GetSystemMetrics(SM_CYSIZE);
    const INT left = static_cast<INT>(item.rect.left + 1);
    const INT top = static_cast<INT>(item.rect.top + (item.rect.bottom - item.rect.top - size) / 2);
    const RECT box{left, top, static_cast<INT>(left + GetSystemMetrics(SM_CXSIZE)),
                   static_cast<INT>(top + size)};
    if (item.glyph == BarGlyph::SystemMenu)
        PaintSystemMenuBox(dc, box);
    else
        PaintCaptionButton(dc, box, CaptionButton::Restore,
                           (item.flags & MF_HILITE) ? ButtonFace::Pressed : ButtonFace::Raised);
}

// Each item takes its text's width and a character's width on either side. Measured once for each
// text: the bar is laid out again on every hit test of its window.
const std::vector<INT>& ItemWidths(Menu& menu) {
    Menu::BarWidths& memo = menu.barWidths;
    bool same = memo.texts.size() == menu.items.size();
    for (std::size_t i = 0; same && i < menu.items.size(); ++i)
        same = memo.texts[i] == menu.items[i].text && memo.glyphs[i] == menu.items[i].glyph;
    if (same) return memo.widths;
    ScreenFontDc dc;
    const INT pad = ItemPad(dc.get());
    memo.texts.clear();
    memo.glyphs.clear();
    memo.widths.clear();
    for (const MenuItem& item : menu.items) {
        memo.texts.push_back(item.text);
        memo.glyphs.push_back(item.glyph);
        memo.widths.push_back(item.glyph != BarGlyph::None
                                  ? GlyphWidth()
                                  : static_cast<INT>(MenuTextWidth(dc.get(), item.text) + 2 * pad));
    }
    return memo.widths;
}

// An item's row and its span within the row, from the bar's left edge.
struct Placement {
    int row = 0;
    int x = 0;
    int width = 0;
};

// An item that would cross the bar's right edge, or that asks for a break (MF_MENUBREAK,
// MF_MENUBARBREAK), starts the next row; the first item of a row stays there however wide it is, so
// every item has a row.
std::vector<Placement> PlaceItems(Menu& menu, int barWidth) {
    const std::vector<INT>& widths = ItemWidths(menu);
    std::vector<Placement> out;
    out.reserve(menu.items.size());
    int row = 0, x = 0;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const int width = widths[i];
        const bool breaks = (menu.items[i].flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        if (x > 0 && (breaks || x + width > barWidth)) {
            ++row;
            x = 0;
        }
        out.push_back(Placement{row, x, width});
        x += width;
    }
    return out;
}

INT RowsOf(const std::vector<Placement>& placed) {
    return static_cast<INT>(placed.empty() ? 1 : placed.back().row + 1);
}

// Rows are SM_CYMENU apart; an item covers its whole row, the last row ending where the bar does (at
// the line below it). MF_HELP sends that item and the ones after it to the right end of their rows.
void Layout(Menu& menu, const RECT& bar) {
    const std::vector<Placement> placed = PlaceItems(menu, bar.right - bar.left);
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const Placement& p = placed[i];
        const int top = std::min<int>(bar.top + p.row * rowHeight, bar.bottom);
        const int bottom = std::min<int>(top + rowHeight, bar.bottom);
        menu.items[i].rect = RECT{static_cast<INT>(bar.left + p.x), static_cast<INT>(top),
                                  static_cast<INT>(bar.left + p.x + p.width), static_cast<INT>(bottom)};
    }
    std::size_t help = menu.items.size();
    for (std::size_t i = 0; i < menu.items.size() && help == menu.items.size(); ++i)
        if (menu.items[i].flags & MF_HELP) help = i;
    for (std::size_t first = help; first < menu.items.size();) {
        std::size_t end = first;
        while (end < menu.items.size() && placed[end].row == placed[first].row)
            ++end;
        INT shift = static_cast<INT>(bar.right - menu.items[end - 1].rect.right);
        if (shift > 0)
            for (std::size_t i = first; i < end; ++i)
                OffsetRect(&menu.items[i].rect, shift, 0);
        first = end;
    }
}

} // namespace

INT MenuTextWidth(HDC dc, const std::string& text) {
    const std::string plain = gdi::WithoutMnemonics(std::string_view(text).substr(0, text.find('\t')));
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
    Layout(*menu, bar);
    INT oldMode = SetBkMode(dc, TRANSPARENT);
    const INT pad = ItemPad(dc);
    for (const MenuItem& item : menu->items) {
        if (IsRectEmpty(&item.rect)) continue; // on a row the window has no room for
        if (item.glyph != BarGlyph::None) {
            PaintGlyph(dc, item);
            continue;
        }
        bool hilite = (item.flags & MF_HILITE) != 0;
        if (hilite) {
            HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &item.rect, b);
            DeleteObject(b);
        }
        SetTextColor(dc, GetSysColor(item.textColor()));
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
    Layout(*menu, bar);
}

INT MenuBarRowCount(HMENU bar, INT width) {
    Menu* menu = MenuOf(bar);
    return menu ? RowsOf(PlaceItems(*menu, width)) : 1;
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
