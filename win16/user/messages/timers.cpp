#include "user/messages/timers.h"

#include <algorithm>

namespace win16::user {

UINT TimerTable::set(HWND hwnd, UINT id, HTASK task, DWORD period, TIMERPROC proc, DWORD now) {
    period = std::max(period, kMinPeriod);
    if (hwnd) {
        for (auto& t : timers_) {
            if (t.hwnd == hwnd && t.id == id) {
                t.period = period;
                t.proc = proc;
                t.due = now + period;
                return id ? id : 1;
            }
        }
    } else {
        // A fresh id for a window-less timer, never one in use.
        for (int tries = 0; tries < 0x10000; ++tries) {
            id = nextId_++;
            if (nextId_ == 0) nextId_ = 1;
            if (id && std::none_of(timers_.begin(), timers_.end(),
                                   [&](const Timer& t) { return t.hwnd == 0 && t.id == id; }))
                break;
        }
    }
    if (timers_.size() >= kMaxTimers) return 0;
    timers_.push_back(Timer{hwnd, id, task, period, now + period, proc});
    // Windows answers nonzero for success; a windowed timer with id 0 still works.
    return id ? id : 1;
}

BOOL TimerTable::kill(HWND hwnd, UINT id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end()) return FALSE;
    timers_.erase(it);
    return TRUE;
}

void TimerTable::removeWindow(HWND hwnd) {
    std::erase_if(timers_, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void TimerTable::removeTask(HTASK task) {
    std::erase_if(timers_, [&](const Timer& t) { return t.task == task; });
}

Timer* TimerTable::due(HTASK task, HWND filter, DWORD now) {
    Timer* best = nullptr;
    for (auto& t : timers_) {
        if (t.task != task || (filter && t.hwnd != filter) || !reached(t.due, now)) continue;
        if (!best || static_cast<LONG>(t.due - best->due) < 0) best = &t;
    }
    return best;
}

std::optional<DWORD> TimerTable::nextDue() const {
    std::optional<DWORD> next;
    for (auto& t : timers_)
        if (!next || static_cast<LONG>(t.due - *next) < 0) next = t.due;
    return next;
}

std::vector<HTASK> TimerTable::dueTasks(DWORD now) const {
    std::vector<HTASK> out;
    for (auto& t : timers_)
        if (reached(t.due, now) && std::find(out.begin(), out.end(), t.task) == out.end())
            out.push_back(t.task);
    return out;
}

} // namespace win16::user
