#include "user/controls/list_geometry.h"

#include <algorithm>

namespace win16::user::controls::listbox {

INT ClientHeight(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return client.bottom - client.top;
}

INT HeightOf(HWND hwnd, const ListBoxState& s, INT index) {
    if (Variable(Style(hwnd)) && Valid(s, index)) return std::max<INT>(1, s.items.at(index).height);
    return std::max<INT>(1, s.itemHeight);
}

// Whole items that fit from `from` on.
INT FitFrom(HWND hwnd, const ListBoxState& s, INT from) {
    INT room = ClientHeight(hwnd);
    if (!Variable(Style(hwnd))) return std::max<INT>(1, room / std::max<INT>(1, s.itemHeight));
    INT n = 0;
    for (INT i = from; i < Count(s); ++i) {
        room -= HeightOf(hwnd, s, i);
        if (room < 0) break;
        ++n;
    }
    return std::max<INT>(1, n);
}

// The largest top index that still fills the client area.
INT MaxTop(HWND hwnd, const ListBoxState& s) {
    if (!Variable(Style(hwnd))) return std::max<INT>(0, Count(s) - FitFrom(hwnd, s, 0));
    INT room = ClientHeight(hwnd);
    INT i = Count(s);
    while (i > 0 && room - HeightOf(hwnd, s, i - 1) >= 0)
        room -= HeightOf(hwnd, s, --i);
    return std::min<INT>(i, std::max<INT>(0, Count(s) - 1));
}

RECT ItemRect(HWND hwnd, const ListBoxState& s, INT index) {
    RECT client{};
    GetClientRect(hwnd, &client);
    long y = 0;
    if (!Variable(Style(hwnd)))
        y = static_cast<long>(index - s.top) * std::max<INT>(1, s.itemHeight);
    else if (index >= s.top)
        for (INT i = s.top; i < index; ++i)
            y += HeightOf(hwnd, s, i);
    else
        for (INT i = index; i < s.top; ++i)
            y -= HeightOf(hwnd, s, i);
    y = std::clamp<long>(y, -0x7FFF, 0x7FFF - 0x100);
    return RECT{client.left, static_cast<INT>(y), client.right,
                static_cast<INT>(y + HeightOf(hwnd, s, index))};
}

// The item under a client y, or -1 below the last item.
INT ItemAt(HWND hwnd, const ListBoxState& s, INT y) {
    if (y < 0) return s.top > 0 ? s.top - 1 : (Count(s) ? 0 : -1);
    long at = 0;
    for (INT i = s.top; i < Count(s); ++i) {
        at += HeightOf(hwnd, s, i);
        if (y < at) return i;
    }
    return -1;
}

// The visible slots: an item from here on is below the client area.
INT VisibleEnd(HWND hwnd, const ListBoxState& s) {
    return static_cast<INT>(s.top + FitFrom(hwnd, s, s.top));
}

} // namespace win16::user::controls::listbox
