#include "user/menus/popup_menu.h"

#include <algorithm>

#include "user/controls/notify.h"
#include "user/menus/menu_bar.h"
#include "user/nonclient/nonclient.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"
#include "win16/user.h"
#include "windows.h"

namespace win16::user {

namespace {

constexpr INT kCheckWidth = 16; // room for the check mark at the left
constexpr INT kArrowWidth = 16; // room for a cascading item's arrow at the right
constexpr INT kSeparatorHeight = 8;

Menu* MenuOf(HWND popup) {
    UiLayer* ui = UiLayer::tryCurrent();
    return ui ? ui->menus().find(PopupMenuOf(popup)) : nullptr;
}

void Fill(HDC dc, const RECT& r, INT color) {
    HBRUSH b = CreateSolidBrush(GetSysColor(color));
    FillRect(dc, &r, b);
    DeleteObject(b);
}

void DrawCheck(HDC dc, const RECT& item, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    INT x = static_cast<INT>(item.left + 4), y = static_cast<INT>((item.top + item.bottom) / 2);
    for (INT k = 0; k < 2; ++k) {
        MoveTo(dc, x, static_cast<INT>(y + k - 1));
        LineTo(dc, static_cast<INT>(x + 3), static_cast<INT>(y + k + 2));
        LineTo(dc, static_cast<INT>(x + 9), static_cast<INT>(y + k - 4));
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// An item's own check bitmap, centred in the check mark's place and clipped to it.
void DrawCheckBitmap(HDC dc, const RECT& item, HBITMAP bitmap) {
    BITMAP info{};
    if (!GetObject(bitmap, sizeof info, &info)) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    const DWORD mark = GetMenuCheckMarkDimensions();
    const INT w = std::min<INT>(info.bmWidth, static_cast<INT>(LOWORD(mark)));
    const INT h = std::min<INT>(std::min<INT>(info.bmHeight, static_cast<INT>(HIWORD(mark))),
                                static_cast<INT>(item.bottom - item.top));
    BitBlt(dc, static_cast<INT>(item.left + (kCheckWidth - w) / 2),
           static_cast<INT>((item.top + item.bottom - h) / 2), w, h, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void DrawArrow(HDC dc, const RECT& item, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    INT x = static_cast<INT>(item.right - 10), y = static_cast<INT>((item.top + item.bottom) / 2);
    for (INT k = 0; k < 4; ++k) {
        MoveTo(dc, static_cast<INT>(x + k), static_cast<INT>(y - 3 + k));
        LineTo(dc, static_cast<INT>(x + k), static_cast<INT>(y + 4 - k));
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    Fill(dc, client, COLOR_MENU);
    Menu* menu = MenuOf(hwnd);
    if (menu) {
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        HWND owner = GetWindow(hwnd, GW_OWNER);
        for (const MenuItem& item : menu->items) {
            if (item.isSeparator()) {
                INT y = static_cast<INT>((item.rect.top + item.rect.bottom) / 2);
                RECT line{item.rect.left, y, item.rect.right, static_cast<INT>(y + 1)};
                Fill(dc, line, COLOR_MENUTEXT);
                continue;
            }
            bool hilite = (item.flags & MF_HILITE) != 0;
            if (item.isOwnerDraw()) {
                DRAWITEMSTRUCT d{};
                d.CtlType = ODT_MENU;
                d.itemID = item.id;
                d.itemAction = ODA_DRAWENTIRE;
                d.itemState = static_cast<UINT>((hilite ? ODS_SELECTED : 0) |
                                                ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                                                ((item.flags & MF_DISABLED) ? ODS_DISABLED : 0) |
                                                ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0));
                d.hwndItem = menu->handle;
                d.hDC = dc;
                d.rcItem = item.rect;
                d.itemData = item.data;
                if (owner) controls::SendDrawItem(owner, d);
                continue;
            }
            if (hilite) Fill(dc, item.rect, COLOR_HIGHLIGHT);
            COLORREF color = GetSysColor(item.textColor());
            SetTextColor(dc, color);
            const HBITMAP own = (item.flags & MF_CHECKED) ? item.checkedBitmap : item.uncheckedBitmap;
            if (own)
                DrawCheckBitmap(dc, item.rect, own);
            else if (item.flags & MF_CHECKED)
                DrawCheck(dc, item.rect, color);
            RECT text = item.rect;
            text.left = static_cast<INT>(text.left + kCheckWidth);
            text.right = static_cast<INT>(text.right - kArrowWidth);
            DrawMenuText(dc, item.text, text, true);
            if (item.isPopup()) DrawArrow(dc, item.rect, color);
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterPopupMenuClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.cbWndExtra = 2;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.lpszClassName = kPopupMenuClass;
    RegisterClass(&wc);
}

HMENU PopupMenuOf(HWND popup) {
    return IsWindow(popup) ? static_cast<HMENU>(GetWindowWord(popup, 0)) : 0;
}

SIZE LayoutPopupMenu(Menu& menu, HWND owner) {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    INT line = static_cast<INT>((tm.tmHeight > 0 ? tm.tmHeight : 16) + 2);
    INT left = 0, right = 0;
    for (const MenuItem& item : menu.items) {
        std::size_t tab = item.text.find('\t');
        left = std::max<INT>(left, MenuTextWidth(dc, item.text.substr(0, tab)));
        if (tab != std::string::npos) {
            std::string r = item.text.substr(tab + 1);
            right = std::max<INT>(
                right, static_cast<INT>(LOWORD(GetTextExtent(dc, r.c_str(), static_cast<INT>(r.size())))));
        }
    }
    INT width = static_cast<INT>(kCheckWidth + left + (right ? 16 + right : 0) + kArrowWidth);
    INT y = 0;
    for (MenuItem& item : menu.items) {
        INT height = item.isSeparator() ? kSeparatorHeight : line;
        if (item.isOwnerDraw() && owner) {
            MEASUREITEMSTRUCT m{};
            m.CtlType = ODT_MENU;
            m.itemID = item.id;
            m.itemData = item.data;
            m.itemHeight = static_cast<UINT>(line);
            m.itemWidth = static_cast<UINT>(width);
            m = controls::SendMeasureItem(owner, m);
            height = static_cast<INT>(std::clamp<UINT>(m.itemHeight, 1, 400));
            width = std::max<INT>(width, static_cast<INT>(std::min<UINT>(m.itemWidth, 1000)));
        }
        item.rect = RECT{0, y, 0, static_cast<INT>(y + height)};
        y = static_cast<INT>(y + height);
    }
    for (MenuItem& item : menu.items)
        item.rect.right = width;
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    menu.width = width;
    menu.height = y;
    return SIZE{width, y};
}

SIZE PopupWindowSize(Menu& menu, HWND owner) {
    const SIZE items = LayoutPopupMenu(menu, owner);
    const INT border = static_cast<INT>(GetSystemMetrics(SM_CXBORDER));
    return SIZE{static_cast<INT>(items.cx + 2 * border),
                static_cast<INT>(std::max<INT>(items.cy, 2) + 2 * border)};
}

HWND OpenPopupWindow(HMENU hmenu, HWND owner, POINT at, std::optional<INT> aboveY) {
    UiLayer* ui = UiLayer::tryCurrent();
    Menu* menu = ui ? ui->menus().find(hmenu) : nullptr;
    if (!menu) return 0;
    const SIZE size = PopupWindowSize(*menu, owner);
    const INT w = size.cx, h = size.cy;
    INT x = std::clamp<INT>(at.x, 0, std::max<INT>(0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN) - w)));
    const INT screenH = static_cast<INT>(GetSystemMetrics(SM_CYSCREEN));
    INT top = at.y;
    if (aboveY && at.y + h > screenH && *aboveY - h >= 0) top = static_cast<INT>(*aboveY - h);
    INT y = std::clamp<INT>(top, 0, std::max<INT>(0, static_cast<INT>(screenH - h)));
    HINSTANCE instance = owner ? static_cast<HINSTANCE>(GetWindowWord(owner, GWW_HINSTANCE)) : 0;
    HWND popup = CreateWindowEx(WS_EX_TOPMOST, kPopupMenuClass, "", WS_POPUP | WS_BORDER, x, y, w, h, owner,
                                0, instance, 0);
    if (!popup) return 0;
    SetWindowWord(popup, 0, hmenu);
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return popup;
}

int PopupItemAt(HWND popup, POINT screen) {
    Menu* menu = MenuOf(popup);
    if (!menu) return -1;
    POINT pt = screen;
    ScreenToClient(popup, &pt);
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (InRect(menu->items[i].rect, pt)) return static_cast<int>(i);
    return -1;
}

RECT PopupItemScreenRect(HWND popup, std::size_t index) {
    Menu* menu = MenuOf(popup);
    if (!menu || index >= menu->items.size()) return {};
    RECT r = menu->items[index].rect;
    POINT origin{0, 0};
    ClientToScreen(popup, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

void RepaintPopup(HWND popup) {
    if (!IsWindow(popup)) return;
    InvalidateRect(popup, nullptr, FALSE);
    UpdateWindow(popup);
}

} // namespace win16::user
