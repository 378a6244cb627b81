// Timers. A due timer becomes a WM_TIMER message only when its task retrieves messages, and a timer
// that fell behind gives one message, not one for every period missed.
#pragma once

#include <optional>
#include <vector>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    HTASK task = 0;
    DWORD period = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
};

class TimerTable {
  public:
    static constexpr std::size_t kMaxTimers = 256;
    static constexpr DWORD kMinPeriod = 1;

    // Windowed form: replaces a timer with the same window and id. hwnd 0: a new id is chosen.
    // 0 when no timer is left.
    UINT set(HWND hwnd, UINT id, HTASK task, DWORD period, TIMERPROC proc, DWORD now);
    BOOL kill(HWND hwnd, UINT id);
    void removeWindow(HWND hwnd);
    void removeTask(HTASK task);
    // The first due timer of task that matches the window filter (0: any).
    Timer* due(HTASK task, HWND filter, DWORD now);
    void restart(Timer& t, DWORD now) { t.due = now + t.period; }
    std::optional<DWORD> nextDue() const;
    // Tasks with a timer due at now.
    std::vector<HTASK> dueTasks(DWORD now) const;

  private:
    static bool reached(DWORD due, DWORD now) { return static_cast<LONG>(now - due) >= 0; }
    std::vector<Timer> timers_;
    UINT nextId_ = 1;
};

} // namespace win16::user
