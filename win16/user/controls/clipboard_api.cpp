// The clipboard functions over the control layer's clipboard. Registered formats share the numbers of
// registered messages: one table of names serves both, so a name gives the same number to either.
#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "user/controls/control_layer.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

win16::user::controls::Clipboard& Board() {
    return win16::user::controls::ControlLayer::current().clipboard();
}

win16::user::RegisteredMessages& Names() {
    return win16::user::User::current().registeredMessages();
}

} // namespace

BOOL OpenClipboard(HWND hwnd) {
    return Board().open(hwnd);
}
BOOL CloseClipboard() {
    return Board().close();
}
BOOL EmptyClipboard() {
    return Board().empty();
}
HANDLE SetClipboardData(UINT uFormat, HANDLE hData) {
    return Board().set(uFormat, hData);
}
HANDLE GetClipboardData(UINT uFormat) {
    return Board().get(uFormat);
}
BOOL IsClipboardFormatAvailable(UINT uFormat) {
    return Board().has(uFormat) ? TRUE : FALSE;
}
INT CountClipboardFormats() {
    return Board().count();
}
UINT EnumClipboardFormats(UINT uFormat) {
    return Board().isOpen() ? Board().next(uFormat) : 0;
}
INT GetPriorityClipboardFormat(const UINT* lpuPriorityList, INT cEntries) {
    if (!lpuPriorityList || cEntries <= 0) return Board().count() ? -1 : 0;
    return Board().firstOf(std::span<const UINT>(lpuPriorityList, static_cast<std::size_t>(cEntries)));
}
HWND GetClipboardOwner() {
    return Board().owner();
}
HWND GetOpenClipboardWindow() {
    return Board().isOpen() ? Board().openedBy() : 0;
}

UINT RegisterClipboardFormat(LPCSTR lpszFormatName) {
    if (!lpszFormatName) return 0;
    using win16::user::RegisteredMessages;
    // A name runs to its NUL; one past the longest allowed is enough to refuse it.
    const std::string_view name(lpszFormatName, ::strnlen(lpszFormatName, RegisteredMessages::kMaxName + 1));
    return Names().registerName(name);
}

INT GetClipboardFormatName(UINT uFormat, LPSTR lpszFormatName, INT cchMaxCount) {
    if (!lpszFormatName || cchMaxCount <= 0) return 0;
    lpszFormatName[0] = '\0';
    auto name = Names().nameOf(uFormat);
    if (!name) return 0;
    const std::size_t n = std::min(name->size(), static_cast<std::size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name->data(), n);
    lpszFormatName[n] = '\0';
    return static_cast<INT>(n);
}

HWND SetClipboardViewer(HWND hwnd) {
    return Board().viewers().join(hwnd);
}
BOOL ChangeClipboardChain(HWND hwndRemove, HWND hwndNext) {
    return Board().viewers().leave(hwndRemove, hwndNext);
}
HWND GetClipboardViewer() {
    return Board().viewers().first();
}
