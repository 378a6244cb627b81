#include "user/mdi/window_menu.h"

#include <algorithm>

#include "windows.h"

namespace win16::user::mdi {

std::string ListEntryText(int index, const std::string& title) {
    return "&" + std::to_string(index + 1) + " " + title;
}

void WindowMenuList::clear() {
    if (!IsMenu(menu_)) {
        separator_ = false;
        return;
    }
    for (UINT id = firstId_; id <= moreWindowsId(); ++id)
        while (DeleteMenu(menu_, id, MF_BYCOMMAND)) {
        }
    if (separator_) {
        const INT last = GetMenuItemCount(menu_) - 1;
        if (last >= 0 && (GetMenuState(menu_, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
            DeleteMenu(menu_, static_cast<UINT>(last), MF_BYPOSITION);
    }
    separator_ = false;
}

void WindowMenuList::show(const std::vector<HWND>& children, HWND active) {
    clear();
    if (!IsMenu(menu_) || children.empty()) return;
    AppendMenu(menu_, MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    separator_ = true;
    const int listed = std::min<int>(static_cast<int>(children.size()), kListed);
    for (int i = 0; i < listed; ++i) {
        char title[128] = "";
        GetWindowText(children[static_cast<std::size_t>(i)], title, sizeof title);
        const UINT flags = MF_STRING | (children[static_cast<std::size_t>(i)] == active ? MF_CHECKED : 0);
        AppendMenu(menu_, flags, firstId_ + static_cast<UINT>(i), ListEntryText(i, title).c_str());
    }
    if (static_cast<int>(children.size()) > kListed)
        AppendMenu(menu_, MF_STRING, moreWindowsId(), "&More Windows...");
}

void WindowMenuList::moveTo(HMENU menu, const std::vector<HWND>& children, HWND active) {
    clear();
    menu_ = menu;
    show(children, active);
}

} // namespace win16::user::mdi
