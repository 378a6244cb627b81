#include "user/messages/hooks.h"

#include <cassert>

#include "win16/constants.h"

namespace win16::user {

namespace {
// The handle's high word: a tag and the type, so that no other 32-bit value passes for a hook handle.
constexpr WORD kHookTag = 0x4B00;

// The kinds something here calls. Journals and the hardware and debug hooks are never called, so
// setting one is refused rather than left to wait for nothing.
bool IsCalled(INT type) {
    switch (type) {
    case WH_MSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CBT:
    case WH_SYSMSGFILTER:
    case WH_MOUSE:
    case WH_SHELL: return true;
    default: return false;
    }
}
} // namespace

HookTable::HookTable() : bySerial_(kSerials) {}

HookTable::~HookTable() = default;

HHOOK HookTable::add(INT type, HOOKPROC proc, HINSTANCE instance, HTASK task, HTASK installer) {
    if (type < kFirstType || type > kLastType || !IsCalled(type) || !proc) return 0;
    if (count_ >= kMaxHooks) return 0;
    // Serials wrap; one still held by a hook is skipped so that every handle names one hook.
    do {
        serial_ = static_cast<WORD>((serial_ + 1) & (kSerials - 1));
    } while (serial_ == 0 || bySerial_[serial_]);
    auto h = std::make_unique<Hook>();
    h->handle = MAKELONG(serial_, kHookTag | static_cast<WORD>(type + 1));
    h->type = type;
    h->proc = proc;
    h->instance = instance;
    h->task = task;
    h->installer = installer;
    Hook*& head = heads_[type - kFirstType];
    h->next = head;
    head = h.get();
    HHOOK handle = h->handle;
    bySerial_[serial_] = std::move(h);
    ++count_;
    return handle;
}

BOOL HookTable::remove(HHOOK handle) {
    Hook* h = find(handle);
    if (!h || h->dead) return FALSE;
    h->dead = true;
    purge(h->type);
    return TRUE;
}

template <class Doomed> void HookTable::removeIf(Doomed doomed) {
    for (INT type = kFirstType; type <= kLastType; ++type) {
        for (Hook* h = heads_[type - kFirstType]; h; h = h->next)
            if (doomed(*h)) h->dead = true;
        purge(type);
    }
}

void HookTable::removeTask(HTASK task, const std::function<bool(HINSTANCE)>& isLibrary) {
    removeIf([&](const Hook& h) {
        bool libraryHook = h.task == 0 && h.instance && isLibrary && isLibrary(h.instance);
        return h.task == task || (h.installer == task && !libraryHook);
    });
}

void HookTable::removeInstance(HINSTANCE instance) {
    removeIf([&](const Hook& h) { return h.instance == instance; });
}

void HookTable::removeCode(const std::function<bool(const void*)>& inCode) {
    removeIf([&](const Hook& h) { return inCode(reinterpret_cast<const void*>(h.proc)); });
}

bool HookTable::instanceInUse(HINSTANCE instance) const {
    for (Hook* head : heads_)
        for (Hook* h = head; h; h = h->next)
            if (h->instance == instance && h->activeCalls > 0) return true;
    return false;
}

bool HookTable::codeInUse(const std::function<bool(const void*)>& inCode) const {
    for (Hook* head : heads_)
        for (Hook* h = head; h; h = h->next)
            if (h->activeCalls > 0 && inCode(reinterpret_cast<const void*>(h->proc))) return true;
    return false;
}

void HookTable::purge(INT type) {
    Hook** link = &heads_[type - kFirstType];
    while (Hook* h = *link) {
        if (!h->dead || h->activeCalls > 0) {
            link = &h->next;
            continue;
        }
        *link = h->next;
        assert(count_ > 0);
        --count_;
        bySerial_[LOWORD(h->handle) & (kSerials - 1)].reset();
    }
}

} // namespace win16::user
