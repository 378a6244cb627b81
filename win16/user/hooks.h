// Hook chains. One chain per hook type, newest first; a hook is for every task (task 0) or one task.
// A hook procedure runs on whichever task's message it sees. A hook removed while it runs (or while a
// later one in its chain runs) stays in place, marked dead, until the last call through it returns, so
// CallNextHookEx still finds its successor.
#pragma once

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
};

class HookTable {
  public:
    static constexpr INT kFirstType = -1; // WH_MSGFILTER
    static constexpr INT kLastType = 10;  // WH_SHELL
    static constexpr std::size_t kMaxHooks = 1024;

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

    // Whether any live hook of type applies to task; cheap, for the paths that build records.
    bool any(INT type, HTASK task) const {
        if (type < kFirstType || type > kLastType) return false;
        for (const auto& h : chains_[type - kFirstType])
            if (!h->dead && (h->task == 0 || h->task == task)) return true;
        return false;
    }
    // Runs the chain from its newest hook; 0 when no hook applies.
    LRESULT callFirst(INT type, HTASK task, INT code, WPARAM wParam, LPARAM lParam);
    // Runs the chain from the hook after handle.
    LRESULT callNext(HHOOK handle, HTASK task, INT code, WPARAM wParam, LPARAM lParam);

  private:
    using Chain = std::vector<std::shared_ptr<Hook>>;
    LRESULT callFrom(Chain& chain, std::size_t index, HTASK task, INT code, WPARAM wParam, LPARAM lParam);
    void purge(Chain& chain);
    Chain& chainOf(INT type) { return chains_[type - kFirstType]; }

    std::vector<Chain> chains_ = std::vector<Chain>(kLastType - kFirstType + 1);
    WORD serial_ = 0;
};

} // namespace win16::user
