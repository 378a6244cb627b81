#include "user/controls/clipboard_viewers.h"

#include "windows.h"

namespace win16::user::controls {

HWND ClipboardViewers::join(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    HWND previous = first_;
    if (previous == hwnd) return nextOf_[hwnd];
    first_ = hwnd;
    nextOf_[hwnd] = previous;
    SendMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
    return previous;
}

void ClipboardViewers::unlink(HWND remove, HWND next) {
    nextOf_.erase(remove);
    for (auto& [viewer, after] : nextOf_)
        if (after == remove) after = next;
    if (first_ == remove) first_ = next;
}

BOOL ClipboardViewers::leave(HWND remove, HWND next) {
    HWND head = first_;
    unlink(remove, next);
    if (!head || !IsWindow(head)) return FALSE;
    return SendMessage(head, WM_CHANGECBCHAIN, static_cast<WPARAM>(remove), MAKELPARAM(next, 0)) ? TRUE
                                                                                                 : FALSE;
}

void ClipboardViewers::contentsChanged() const {
    if (first_ && IsWindow(first_)) SendMessage(first_, WM_DRAWCLIPBOARD, 0, 0);
}

void ClipboardViewers::forget(HWND hwnd) {
    auto it = nextOf_.find(hwnd);
    if (it == nextOf_.end()) return;
    unlink(hwnd, it->second);
}

} // namespace win16::user::controls
