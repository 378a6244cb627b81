// SetTimer, KillTimer and the clock.
#include "user/windows/user_layer.h"
#include "win16/user.h"

using namespace win16;
using namespace win16::user;

UINT SetTimer(HWND hwnd, UINT id, UINT timeout, TIMERPROC proc) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    HTASK task = u->currentTask();
    if (hwnd) {
        Window* w = u->windows().find(hwnd);
        if (!w) return 0;
        task = w->task;
    }
    UINT got = u->timers().set(hwnd, id, task, timeout, proc, u->clock().now());
    if (got && proc) u->procs().valueOf(proc);
    return got;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    User* u = User::tryCurrent();
    if (!u) return FALSE;
    if (!u->timers().kill(hwnd, id)) return FALSE;
    // A WM_TIMER already made stays where it is; none is made from now on.
    return TRUE;
}

DWORD GetTickCount() {
    User* u = User::tryCurrent();
    return u ? u->clock().now() : 0;
}

DWORD GetCurrentTime() {
    return GetTickCount();
}
