#include "user/hooks.h"

#include <algorithm>

namespace win16::user {

namespace {
// Hook handles carry a serial in the high word so that a stale handle never names a newer hook.
constexpr WORD kHookTag = 0x4B00;
} // namespace

HHOOK HookTable::add(INT type, HOOKPROC proc, HINSTANCE instance, HTASK task, HTASK installer) {
    if (type < kFirstType || type > kLastType || !proc) return 0;
    std::size_t count = 0;
    for (auto& c : chains_)
        count += c.size();
    if (count >= kMaxHooks) return 0;
    auto h = std::make_shared<Hook>();
    serial_ = static_cast<WORD>((serial_ + 1) & 0x3FFF);
    if (serial_ == 0) serial_ = 1;
    h->handle = MAKELONG(serial_, kHookTag | static_cast<WORD>(type + 1));
    h->type = type;
    h->proc = proc;
    h->instance = instance;
    h->task = task;
    h->installer = installer;
    auto& chain = chainOf(type);
    chain.insert(chain.begin(), h);
    return h->handle;
}

BOOL HookTable::remove(HHOOK handle) {
    for (auto& chain : chains_) {
        for (auto& h : chain) {
            if (h->handle != handle || h->dead) continue;
            h->dead = true;
            purge(chain);
            return TRUE;
        }
    }
    return FALSE;
}

void HookTable::removeTask(HTASK task, const std::function<bool(HINSTANCE)>& isLibrary) {
    for (auto& chain : chains_) {
        for (auto& h : chain) {
            bool libraryHook = h->task == 0 && h->instance && isLibrary && isLibrary(h->instance);
            if (h->task == task || (h->installer == task && !libraryHook)) h->dead = true;
        }
        purge(chain);
    }
}

void HookTable::removeInstance(HINSTANCE instance) {
    for (auto& chain : chains_) {
        for (auto& h : chain)
            if (h->instance == instance) h->dead = true;
        purge(chain);
    }
}

bool HookTable::instanceInUse(HINSTANCE instance) const {
    for (auto& chain : chains_)
        for (auto& h : chain)
            if (h->instance == instance && h->activeCalls > 0) return true;
    return false;
}

void HookTable::removeCode(const std::function<bool(const void*)>& inCode) {
    for (auto& chain : chains_) {
        for (auto& h : chain)
            if (inCode(reinterpret_cast<const void*>(h->proc))) h->dead = true;
        purge(chain);
    }
}

bool HookTable::codeInUse(const std::function<bool(const void*)>& inCode) const {
    for (auto& chain : chains_)
        for (auto& h : chain)
            if (h->activeCalls > 0 && inCode(reinterpret_cast<const void*>(h->proc))) return true;
    return false;
}

void HookTable::purge(Chain& chain) {
    std::erase_if(chain, [](auto& h) { return h->dead && h->activeCalls == 0; });
}

LRESULT HookTable::callFrom(Chain& chain, std::size_t index, HTASK task, INT code, WPARAM wParam,
                            LPARAM lParam) {
    for (; index < chain.size(); ++index) {
        Hook& h = *chain[index];
        if (h.dead || (h.task != 0 && h.task != task)) continue;
        // While activeCalls counts this call, purge() leaves the hook in its chain, so the chain's
        // reference keeps it alive: no reference of our own to count up and down on every message.
        struct Active {
            Hook& h;
            HookTable& table;
            Chain& chain;
            ~Active() {
                if (--h.activeCalls == 0 && h.dead) table.purge(chain);
            }
        } active{h, *this, chain};
        ++h.activeCalls;
        return h.proc(code, wParam, lParam);
    }
    return 0;
}

LRESULT HookTable::callFirst(INT type, HTASK task, INT code, WPARAM wParam, LPARAM lParam) {
    if (type < kFirstType || type > kLastType) return 0;
    return callFrom(chainOf(type), 0, task, code, wParam, lParam);
}

LRESULT HookTable::callNext(HHOOK handle, HTASK task, INT code, WPARAM wParam, LPARAM lParam) {
    INT type = static_cast<INT>(HIWORD(handle) & 0xFF) - 1;
    if ((HIWORD(handle) & 0xFF00) != kHookTag || type < kFirstType || type > kLastType) return 0;
    auto& chain = chainOf(type);
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->handle == handle) return callFrom(chain, i + 1, task, code, wParam, lParam);
    return 0;
}

} // namespace win16::user
