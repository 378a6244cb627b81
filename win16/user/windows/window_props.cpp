#include "user/windows/window_props.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "user/windows/user_layer.h"
#include "win16/atoms.h"
#include "win16/records.h"
#include "win16/user.h"

namespace win16::user {

namespace {

constexpr std::size_t kMaxNameLength = 255;

} // namespace

WindowProps::Name WindowProps::Name::from(LPCSTR lpsz) {
    Name n;
    if (IS_INTRESOURCE(lpsz)) {
        n.atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(lpsz));
        return n;
    }
    for (std::size_t i = 0; i < kMaxNameLength && lpsz[i]; ++i)
        n.text.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(lpsz[i]))));
    return n;
}

void WindowProps::set(const Name& name, HANDLE data) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.data = data;
            return;
        }
    entries_.push_back(Entry{name, data});
}

std::optional<HANDLE> WindowProps::get(const Name& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.data;
    return std::nullopt;
}

std::optional<HANDLE> WindowProps::remove(const Name& name) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) return std::nullopt;
    HANDLE data = it->data;
    entries_.erase(it);
    return data;
}

} // namespace win16::user

using namespace win16::user;

namespace {

Window* Find(HWND hwnd) {
    User* u = User::tryCurrent();
    return u ? u->windows().find(hwnd) : nullptr;
}

// Atom 0 (a null name) names nothing.
bool Named(LPCSTR lpsz) {
    return lpsz != nullptr;
}

} // namespace

BOOL SetProp(HWND hwnd, LPCSTR lpsz, HANDLE hData) {
    Window* w = Find(hwnd);
    if (!w || !Named(lpsz)) return FALSE;
    w->props.set(WindowProps::Name::from(lpsz), hData);
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = Find(hwnd);
    if (!w || !Named(lpsz)) return 0;
    return w->props.get(WindowProps::Name::from(lpsz)).value_or(0);
}

HANDLE RemoveProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = Find(hwnd);
    if (!w || !Named(lpsz)) return 0;
    return w->props.remove(WindowProps::Name::from(lpsz)).value_or(0);
}

INT EnumProps(HWND hwnd, PROPENUMPROC lpEnumFunc) {
    Window* w = Find(hwnd);
    if (!w || !lpEnumFunc) return -1;
    INT last = -1;
    for (const WindowProps::Entry& e : w->props.entries()) {
        LPCSTR name = e.name.atom ? MAKEINTATOM(e.name.atom) : e.name.text.c_str();
        last = lpEnumFunc(hwnd, name, e.data);
        if (!last) break;
    }
    return last;
}
