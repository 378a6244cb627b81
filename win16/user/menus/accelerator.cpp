#include "user/menus/accelerator.h"

#include "user/menus/menu.h"
#include "user/ui/ui_layer.h"
#include "windows.h"

namespace win16::user {

std::vector<Accelerator> ReadAccelerators(std::span<const BYTE> bytes) {
    std::vector<Accelerator> table;
    for (std::size_t at = 0; at + 5 <= bytes.size(); at += 5) {
        Accelerator a;
        a.flags = static_cast<BYTE>(bytes[at] & 0x7F);
        a.key = static_cast<WORD>(bytes[at + 1] | (bytes[at + 2] << 8));
        a.command = static_cast<WORD>(bytes[at + 3] | (bytes[at + 4] << 8));
        table.push_back(a);
        if (bytes[at] & 0x80) break;
    }
    return table;
}

const Accelerator* MatchAccelerator(const std::vector<Accelerator>& table, UINT message, WPARAM key,
                                    bool shift, bool control, bool alt) {
    bool virtualKey = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool character = message == WM_CHAR || message == WM_SYSCHAR;
    if (!virtualKey && !character) return nullptr;
    for (const Accelerator& a : table) {
        if (((a.flags & FVIRTKEY) != 0) != virtualKey || a.key != key) continue;
        if (virtualKey) {
            if (((a.flags & FSHIFT) != 0) != shift || ((a.flags & FCONTROL) != 0) != control ||
                ((a.flags & FALT) != 0) != alt)
                continue;
        } else if (((a.flags & FALT) != 0) != (message == WM_SYSCHAR)) {
            continue;
        }
        return &a;
    }
    return nullptr;
}

namespace {

// Where a popup hangs under `menu`: the menu holding it and its position there.
MenuItemRef PopupPlace(MenuTable& menus, HMENU menu, HMENU popup, int depth = 0) {
    Menu* m = menus.find(menu);
    if (!m || depth > 16) return {};
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        if (m->items[i].popup == popup) return {m, i};
        if (m->items[i].popup)
            if (MenuItemRef found = PopupPlace(menus, m->items[i].popup, popup, depth + 1)) return found;
    }
    return {};
}

} // namespace

} // namespace win16::user

using namespace win16;
using namespace win16::user;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    return static_cast<HACCEL>(LoadResourceCopy(instance, name, RT_ACCELERATOR));
}

INT TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
    if (!msg || !table || !IsWindow(hwnd)) return 0;
    UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
    DWORD size = GlobalSize(table);
    FarPtr<void> p = GlobalLock(table);
    if (!p.value() || size == 0) return 0;
    std::vector<Accelerator> entries;
    if (const BYTE* bytes = FarTryResolve(p.value(), size, Access::Read))
        entries = ReadAccelerators(std::span<const BYTE>(bytes, size));
    GlobalUnlock(table);
    bool alt = m == WM_SYSKEYDOWN ? (msg->lParam & (1L << 29)) != 0 : GetKeyState(VK_MENU) < 0;
    const Accelerator* a = MatchAccelerator(entries, m, msg->wParam, GetKeyState(VK_SHIFT) < 0,
                                            GetKeyState(VK_CONTROL) < 0, alt);
    if (!a) return 0;
    WORD command = a->command;
    // A command of the window's menus is sent only while its item is enabled, and only after the menu
    // has been told, as for a choice made in it.
    UiLayer* ui = UiLayer::tryCurrent();
    HMENU bar = GetMenu(hwnd);
    HMENU system = ui ? ui->systemMenuOf(hwnd, false) : 0;
    MenuItemRef inBar = ui && bar ? ui->menus().locate(bar, command, MF_BYCOMMAND) : MenuItemRef{};
    MenuItemRef inSystem =
        ui && system && !inBar ? ui->menus().locate(system, command, MF_BYCOMMAND) : MenuItemRef{};
    bool iconic = IsIconic(hwnd), captured = GetCapture() != 0;
    if (inBar && !iconic && !captured) {
        // As though the menu were opened: programs grey their items as their popups open.
        const HMENU popup = inBar.menu->handle;
        SendMessage(hwnd, WM_INITMENU, bar, 0);
        if (!IsWindow(hwnd)) return 1;
        if (popup != bar)
            if (MenuItemRef place = PopupPlace(ui->menus(), bar, popup)) {
                SendMessage(hwnd, WM_INITMENUPOPUP, popup, MAKELPARAM(place.pos, FALSE));
                if (!IsWindow(hwnd)) return 1;
            }
        inBar = ui->menus().locate(bar, command, MF_BYCOMMAND);
        if (inBar && (inBar.item().flags & (MF_GRAYED | MF_DISABLED))) return 1;
    } else if (inSystem) {
        SendMessage(hwnd, WM_INITMENU, system, 0);
        if (!IsWindow(hwnd)) return 1;
        if (MenuItemRef again = ui->menus().locate(system, command, MF_BYCOMMAND);
            again && (again.item().flags & (MF_GRAYED | MF_DISABLED)))
            return 1;
        SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
        return 1;
    }
    SendMessage(hwnd, WM_COMMAND, command, MAKELPARAM(0, 1));
    return 1;
}
