#include "user/menus/menu.h"

#include "gdi/mnemonic.h"

#include "win16/constants.h"

namespace win16::user {

char MenuItem::mnemonic() const {
    return gdi::MnemonicOf(text);
}

int MenuItem::textColor() const {
    if (flags & MF_GRAYED) return COLOR_GRAYTEXT;
    return (flags & MF_HILITE) ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

HMENU MenuTable::create(bool popup) {
    if (menus_.size() >= kMaxMenus) return 0;
    // Handles are reused: the next free one from where the last search stopped.
    while (menus_.contains(next_) || next_ < kFirst)
        next_ = next_ >= 0xFFF0 ? kFirst : next_ + 1;
    HMENU h = next_;
    next_ = next_ >= 0xFFF0 ? kFirst : next_ + 1;
    auto menu = std::make_unique<Menu>();
    menu->handle = h;
    menu->popupMenu = popup;
    menus_[h] = std::move(menu);
    return h;
}

Menu* MenuTable::find(HMENU handle) {
    auto it = menus_.find(handle);
    return it == menus_.end() ? nullptr : it->second.get();
}

void MenuTable::destroy(HMENU handle) {
    auto it = menus_.find(handle);
    if (it == menus_.end()) return;
    std::unique_ptr<Menu> menu = std::move(it->second);
    menus_.erase(it);
    for (const MenuItem& item : menu->items)
        if (item.popup) destroy(item.popup);
}

MenuItemRef MenuTable::locate(HMENU handle, UINT id, UINT flags) {
    Menu* menu = find(handle);
    if (!menu) return {};
    if (flags & 0x0400) { // MF_BYPOSITION
        if (id >= menu->items.size()) return {};
        return {menu, id};
    }
    return byCommand(*menu, id, 0);
}

MenuItemRef MenuTable::byCommand(Menu& menu, UINT id, int depth) {
    if (depth > 16) return {};
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if (!item.popup && item.id == id) return {&menu, i};
        if (item.popup)
            if (Menu* sub = find(item.popup))
                if (MenuItemRef found = byCommand(*sub, id, depth + 1)) return found;
    }
    return {};
}

} // namespace win16::user
