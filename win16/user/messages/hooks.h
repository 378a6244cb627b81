// Hook chains. One chain per hook type, newest first; a hook is for every task (task 0) or one task.
// A hook procedure runs on whichever task's message it sees. A hook removed while it runs (or while a
// later one in its chain runs) stays in place, marked dead, until the last call through it returns, so
// CallNextHookEx still finds its successor.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

struct Hook {
    HHOOK handle = 0;
    INT type = 0;
    HOOKPROC proc = nullptr;
    HINSTANCE instance = 0;
    HTASK task = 0;      // 0: every task
    HTASK installer = 0; // the task that set it
    bool dead = false;
    int activeCalls = 0;
    Hook* next = nullptr; // the older neighbour in its chain

    bool appliesTo(HTASK t) const { return !dead && (task == 0 || task == t); }
};

class HookTable {
  public:
    static constexpr INT kFirstType = -1; // WH_MSGFILTER
    static constexpr INT kLastType = 10;  // WH_SHELL
    static constexpr std::size_t kMaxHooks = 1024;

    HookTable();
    ~HookTable();
    HookTable(const HookTable&) = delete;
    HookTable& operator=(const HookTable&) = delete;

    HHOOK add(INT type, HOOKPROC proc, HINSTANCE instance, HTASK task, HTASK installer);
    BOOL remove(HHOOK handle);
    // Removes the hooks a task set or that watch it, and those of a library going away. A hook set for
    // every task with the instance of a library (isLibrary tells) stays when the task that set it ends:
    // it goes with the library.
    void removeTask(HTASK task, const std::function<bool(HINSTANCE)>& isLibrary = {});
    void removeInstance(HINSTANCE instance);
    // TRUE while a hook procedure of the instance is on the stack: its code must stay loaded.
    bool instanceInUse(HINSTANCE instance) const;
    // The same two by where the procedure lies (inCode tells), whatever instance the hook was given.
    void removeCode(const std::function<bool(const void*)>& inCode);
    bool codeInUse(const std::function<bool(const void*)>& inCode) const;

    // The newest live hook of type that applies to task, or nullptr: the paths that build a record for
    // the chain ask this first and then call() it, walking the chain once.
    Hook* first(INT type, HTASK task) const {
        if (type < kFirstType || type > kLastType) return nullptr;
        return firstFrom(heads_[type - kFirstType], task);
    }
    bool any(INT type, HTASK task) const { return first(type, task) != nullptr; }
    // Runs hook's procedure. While activeCalls counts the call, purge() leaves the hook linked (and
    // alive), so its next stays valid for CallNextHookEx even if the hook is removed meanwhile.
    LRESULT call(Hook& hook, INT code, WPARAM wParam, LPARAM lParam) {
        struct Active {
            Hook& h;
            HookTable& table;
            ~Active() {
                if (--h.activeCalls == 0 && h.dead) table.purge(h.type);
            }
        } active{hook, *this};
        ++hook.activeCalls;
        return hook.proc(code, wParam, lParam);
    }
    // Runs the chain from its newest hook; 0 when no hook applies.
    LRESULT callFirst(INT type, HTASK task, INT code, WPARAM wParam, LPARAM lParam) {
        Hook* h = first(type, task);
        return h ? call(*h, code, wParam, lParam) : 0;
    }
    // Runs the chain from the hook after handle; the handle finds its hook in one index.
    LRESULT callNext(HHOOK handle, HTASK task, INT code, WPARAM wParam, LPARAM lParam) {
        Hook* h = find(handle);
        Hook* n = h ? firstFrom(h->next, task) : nullptr;
        return n ? call(*n, code, wParam, lParam) : 0;
    }

  private:
    // Handles carry a 14-bit serial in the low word; the serial indexes the table of hooks.
    static constexpr std::size_t kSerials = 0x4000;

    static Hook* firstFrom(Hook* h, HTASK task) {
        while (h && !h->appliesTo(task))
            h = h->next;
        return h;
    }
    // The hook (live, or dead but still running) that handle names; nullptr for a stale handle.
    Hook* find(HHOOK handle) const {
        Hook* h = bySerial_[LOWORD(handle) & (kSerials - 1)].get();
        return h && h->handle == handle ? h : nullptr;
    }
    template <class Doomed> void removeIf(Doomed doomed);
    // Unlinks and frees the dead hooks of type's chain that no call is running through.
    void purge(INT type);

    std::array<Hook*, kLastType - kFirstType + 1> heads_{};
    std::vector<std::unique_ptr<Hook>> bySerial_; // owns every hook in a chain
    std::size_t count_ = 0;
    WORD serial_ = 0;
};

} // namespace win16::user
