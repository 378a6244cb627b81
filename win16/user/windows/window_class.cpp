#include "user/windows/window_class.h"

#include <cstring>
#include <strings.h>

#include "kernel/kernel.h"
#include "win16/constants.h"

namespace win16::user {

std::string ResourceNameText(LPCSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    return std::string(name, strnlen(name, ClassTable::kMaxNameLength));
}

HANDLE ClassTable::ownerOf(HINSTANCE instance) {
    if (!instance) return 0;
    if (auto* kernel = kernel::Kernel::tryCurrent())
        if (const kernel::Module* m = kernel->modules().module(instance)) return m->handle;
    return instance;
}

bool ClassTable::sameName(const std::string& a, LPCSTR b) {
    return strcasecmp(a.c_str(), b) == 0;
}

ATOM ClassTable::add(const WNDCLASS& wc) {
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) return 0;
    std::size_t length = strnlen(wc.lpszClassName, kMaxNameLength + 1);
    if (length == 0 || length > kMaxNameLength) return 0;
    if (wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > kMaxExtraBytes ||
        wc.cbWndExtra > kMaxExtraBytes)
        return 0;
    const HANDLE owner = ownerOf(wc.hInstance);
    for (auto& c : classes_) {
        if (sameName(c->name, wc.lpszClassName) && (c->owner == owner || (c->style & CS_GLOBALCLASS)))
            return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->atom = nextAtom_++;
    if (nextAtom_ == 0) nextAtom_ = 0xC000;
    c->name.assign(wc.lpszClassName, length);
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtraBytes = wc.cbClsExtra;
    c->wndExtraBytes = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->owner = owner;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->menuName = ResourceNameText(wc.lpszMenuName);
    c->extra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    classes_.push_back(c);
    return c->atom;
}

std::shared_ptr<WindowClass> ClassTable::findAtom(ATOM atom) const {
    for (auto& c : classes_)
        if (c->atom == atom) return c;
    return nullptr;
}

std::shared_ptr<WindowClass> ClassTable::find(LPCSTR name, HINSTANCE instance) const {
    if (!name) return nullptr;
    if (IS_INTRESOURCE(name)) return findAtom(static_cast<ATOM>(reinterpret_cast<uintptr_t>(name)));
    std::shared_ptr<WindowClass> global;
    const HANDLE owner = ownerOf(instance);
    for (auto& c : classes_) {
        if (!sameName(c->name, name)) continue;
        if (c->owner == owner) return c;
        if ((c->style & CS_GLOBALCLASS) || c->instance == 0) global = c;
    }
    return global;
}

BOOL ClassTable::remove(LPCSTR name, HINSTANCE instance) {
    if (!name) return FALSE;
    for (auto it = classes_.begin(); it != classes_.end(); ++it) {
        auto& c = *it;
        bool match = IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))
                                          : sameName(c->name, name);
        if (!match || c->owner != ownerOf(instance)) continue;
        if (c->windows > 0) return FALSE;
        classes_.erase(it);
        return TRUE;
    }
    return FALSE;
}

void ClassTable::removeInstance(HINSTANCE instance) {
    std::erase_if(classes_, [&](auto& c) {
        return (c->instance == instance || c->owner == instance) && c->windows == 0;
    });
}

} // namespace win16::user
