// The menu functions over the menu table: making menus, changing their items and asking about them.
#include <cstring>

#include "user/menus/menu_bar.h"
#include "user/menus/menu_template.h"
#include "user/nonclient/nonclient_proc.h"
#include "user/ui/template_reader.h"
#include "user/ui/ui_layer.h"
#include "user/windows/window_manager.h"
#include "windows.h"

using namespace win16;
using namespace win16::user;

namespace {

MenuTable* Table() {
    UiLayer* ui = UiLayer::tryCurrent();
    return ui ? &ui->menus() : nullptr;
}

constexpr UINT kKindBits = MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP |
                            MF_HILITE | MF_USECHECKBITMAPS;

// An item as AppendMenu, InsertMenu and ModifyMenu describe it. Answers false for a popup handle that
// names no menu.
bool MakeItem(MenuTable& table, UINT flags, UINT id, const char* text, DWORD data, MenuItem& item) {
    item = MenuItem{};
    item.flags = flags & (kKindBits | kStateBits) & ~MF_POPUP & ~MF_HILITE;
    if (flags & MF_POPUP) {
        if (!table.find(static_cast<HMENU>(id))) return false;
        item.popup = static_cast<HMENU>(id);
        item.id = static_cast<WORD>(id);
    } else {
        item.id = static_cast<WORD>(id);
    }
    if (flags & MF_SEPARATOR) {
        item.id = 0;
        item.flags = MF_SEPARATOR;
    } else if (flags & (MF_OWNERDRAW | MF_BITMAP)) {
        item.data = data;
    } else if (text) {
        item.text.assign(text, strnlen(text, 255));
    }
    return true;
}

BOOL Insert(HMENU hmenu, UINT at, UINT flags, UINT id, const char* text, DWORD data, bool append) {
    MenuTable* t = Table();
    Menu* menu = t ? t->find(hmenu) : nullptr;
    if (!menu) return FALSE;
    MenuItem item;
    if (!MakeItem(*t, flags, id, text, data, item)) return FALSE;
    if (append) {
        menu->items.push_back(std::move(item));
        return TRUE;
    }
    // Before the item named by command or position; at the end when there is none (0xFFFF).
    MenuItemRef ref = t->locate(hmenu, at, flags & MF_BYPOSITION);
    if (!ref) {
        if (!(flags & MF_BYPOSITION) && at != 0xFFFF) return FALSE;
        menu->items.push_back(std::move(item));
        return TRUE;
    }
    ref.menu->items.insert(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.pos), std::move(item));
    return TRUE;
}

BOOL Modify(HMENU hmenu, UINT at, UINT flags, UINT id, const char* text, DWORD data) {
    MenuTable* t = Table();
    if (!t) return FALSE;
    MenuItemRef ref = t->locate(hmenu, at, flags & MF_BYPOSITION);
    if (!ref) return FALSE;
    MenuItem item;
    if (!MakeItem(*t, flags, id, text, data, item)) return FALSE;
    // A popup replaced by something else goes with it.
    HMENU oldPopup = ref.item().popup;
    ref.item() = std::move(item);
    if (oldPopup && oldPopup != ref.item().popup) t->destroy(oldPopup);
    return TRUE;
}

BOOL Remove(HMENU hmenu, UINT at, UINT flags, bool destroyPopup) {
    MenuTable* t = Table();
    if (!t) return FALSE;
    MenuItemRef ref = t->locate(hmenu, at, flags & MF_BYPOSITION);
    if (!ref) return FALSE;
    HMENU popup = ref.item().popup;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.pos));
    if (destroyPopup && popup) t->destroy(popup);
    return TRUE;
}

DWORD TextData(LPCSTR text) {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(text));
}

} // namespace

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    MenuTable* t = Table();
    if (!t) return 0;
    std::span<const BYTE> bytes = ResourceBytes(instance, name, RT_MENU);
    if (bytes.empty()) return 0;
    return BuildMenuFromTemplate(*t, bytes);
}

HMENU LoadMenuIndirect(SEGPTR at) {
    MenuTable* t = Table();
    std::span<const BYTE> bytes = FarTemplateBytes(at);
    if (!t || bytes.empty()) return 0;
    return BuildMenuFromTemplate(*t, bytes);
}

HMENU CreateMenu() {
    MenuTable* t = Table();
    return t ? t->create(false) : 0;
}

HMENU CreatePopupMenu() {
    MenuTable* t = Table();
    return t ? t->create(true) : 0;
}

BOOL DestroyMenu(HMENU hmenu) {
    MenuTable* t = Table();
    if (!t || !t->find(hmenu)) return FALSE;
    t->destroy(hmenu);
    return TRUE;
}

BOOL IsMenu(HMENU hmenu) {
    MenuTable* t = Table();
    return t && t->find(hmenu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU hmenu, UINT flags, UINT id, LPCSTR text) {
    bool data = flags & (MF_OWNERDRAW | MF_BITMAP);
    return Insert(hmenu, 0, flags, id, data ? nullptr : text, data ? TextData(text) : 0, true);
}
BOOL AppendMenu(HMENU hmenu, UINT flags, UINT id, DWORD data) {
    return Insert(hmenu, 0, flags, id, nullptr, data, true);
}
BOOL InsertMenu(HMENU hmenu, UINT at, UINT flags, UINT id, LPCSTR text) {
    bool data = flags & (MF_OWNERDRAW | MF_BITMAP);
    return Insert(hmenu, at, flags, id, data ? nullptr : text, data ? TextData(text) : 0, false);
}
BOOL InsertMenu(HMENU hmenu, UINT at, UINT flags, UINT id, DWORD data) {
    return Insert(hmenu, at, flags, id, nullptr, data, false);
}
BOOL ModifyMenu(HMENU hmenu, UINT at, UINT flags, UINT id, LPCSTR text) {
    bool data = flags & (MF_OWNERDRAW | MF_BITMAP);
    return Modify(hmenu, at, flags, id, data ? nullptr : text, data ? TextData(text) : 0);
}
BOOL ModifyMenu(HMENU hmenu, UINT at, UINT flags, UINT id, DWORD data) {
    return Modify(hmenu, at, flags, id, nullptr, data);
}
BOOL DeleteMenu(HMENU hmenu, UINT at, UINT flags) {
    return Remove(hmenu, at, flags, true);
}
BOOL RemoveMenu(HMENU hmenu, UINT at, UINT flags) {
    return Remove(hmenu, at, flags, false);
}

BOOL CheckMenuItem(HMENU hmenu, UINT at, UINT check) {
    MenuTable* t = Table();
    MenuItemRef ref = t ? t->locate(hmenu, at, check & MF_BYPOSITION) : MenuItemRef{};
    if (!ref) return -1;
    UINT old = ref.item().flags & MF_CHECKED;
    ref.item().flags = (ref.item().flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return static_cast<BOOL>(old);
}

BOOL SetMenuItemBitmaps(HMENU hmenu, UINT at, UINT flags, HBITMAP unchecked, HBITMAP checked) {
    MenuTable* t = Table();
    MenuItemRef ref = t ? t->locate(hmenu, at, flags & MF_BYPOSITION) : MenuItemRef{};
    if (!ref) return FALSE;
    ref.item().uncheckedBitmap = unchecked;
    ref.item().checkedBitmap = checked;
    return TRUE;
}

BOOL EnableMenuItem(HMENU hmenu, UINT at, UINT enable) {
    MenuTable* t = Table();
    MenuItemRef ref = t ? t->locate(hmenu, at, enable & MF_BYPOSITION) : MenuItemRef{};
    if (!ref) return -1;
    UINT old = ref.item().flags & (MF_GRAYED | MF_DISABLED);
    ref.item().flags = (ref.item().flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    // A system menu's SC_CLOSE also shows in the caption's look; the bar repaints when a top item changes.
    return static_cast<BOOL>(old);
}

UINT GetMenuState(HMENU hmenu, UINT at, UINT flags) {
    MenuTable* t = Table();
    MenuItemRef ref = t ? t->locate(hmenu, at, flags & MF_BYPOSITION) : MenuItemRef{};
    if (!ref) return static_cast<UINT>(-1);
    const MenuItem& item = ref.item();
    if (item.popup) {
        Menu* sub = t->find(item.popup);
        UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        return static_cast<UINT>((std::min<UINT>(count, 0xFF) << 8) | (item.flags & 0xFF) | MF_POPUP);
    }
    return item.flags;
}

UINT GetMenuItemID(HMENU hmenu, INT pos) {
    MenuTable* t = Table();
    Menu* menu = t ? t->find(hmenu) : nullptr;
    if (!menu || pos < 0 || static_cast<std::size_t>(pos) >= menu->items.size()) return static_cast<UINT>(-1);
    const MenuItem& item = menu->items[static_cast<std::size_t>(pos)];
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

INT GetMenuItemCount(HMENU hmenu) {
    MenuTable* t = Table();
    Menu* menu = t ? t->find(hmenu) : nullptr;
    return menu ? static_cast<INT>(menu->items.size()) : -1;
}

INT GetMenuString(HMENU hmenu, UINT at, LPSTR buffer, INT size, UINT flags) {
    MenuTable* t = Table();
    MenuItemRef ref = t ? t->locate(hmenu, at, flags & MF_BYPOSITION) : MenuItemRef{};
    if (buffer && size > 0) buffer[0] = 0;
    if (!ref || !buffer || size <= 0) return 0;
    const std::string& text = ref.item().text;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<INT>(n);
}

HMENU GetSubMenu(HMENU hmenu, INT pos) {
    MenuTable* t = Table();
    Menu* menu = t ? t->find(hmenu) : nullptr;
    if (!menu || pos < 0 || static_cast<std::size_t>(pos) >= menu->items.size()) return 0;
    return menu->items[static_cast<std::size_t>(pos)].popup;
}

DWORD GetMenuCheckMarkDimensions() {
    return MAKELONG(13, 13);
}

HMENU GetMenu(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || w->isChild()) return 0;
    return w->id;
}

BOOL SetMenu(HWND hwnd, HMENU hmenu) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || w->isChild()) return FALSE;
    if (hmenu && !IsMenu(hmenu)) return FALSE;
    bool hadBar = w->id != 0;
    w->id = hmenu;
    // The client area changes when the bar comes or goes; the frame repaints either way.
    if (hadBar != (hmenu != 0))
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
        DrawMenuBar(hwnd);
    return TRUE;
}

void DrawMenuBar(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || !HasMenu(*w)) return;
    // Changed items may take another number of rows: then the client area moves and the frame repaints.
    RECT client = DefaultClientRect(*u, *w, w->windowRect);
    if (!EqualRect(&client, &w->clientRect)) {
        SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    if (!ShowsOnScreen(*u, *w)) return;
    RepaintMenuBar(hwnd);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    UiLayer* ui = UiLayer::tryCurrent();
    if (!ui || !IsWindow(hwnd)) return 0;
    if (revert) {
        ui->revertSystemMenu(hwnd);
        return 0;
    }
    return ui->systemMenuOf(hwnd, true);
}

BOOL HiliteMenuItem(HWND hwnd, HMENU hmenu, UINT at, UINT hilite) {
    MenuTable* t = Table();
    MenuItemRef ref = t ? t->locate(hmenu, at, hilite & MF_BYPOSITION) : MenuItemRef{};
    if (!ref) return FALSE;
    ref.item().flags = (ref.item().flags & ~MF_HILITE) | (hilite & MF_HILITE);
    if (GetMenu(hwnd) == hmenu) DrawMenuBar(hwnd);
    return TRUE;
}
