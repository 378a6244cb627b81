// SetWindowsHookEx and friends over the layer's hook table.
#include "kernel/far_stack.h"
#include "user/windows/user_layer.h"
#include "win16/constants.h"
#include "win16/user.h"

using namespace win16;
using namespace win16::user;

HHOOK SetWindowsHookEx(INT type, HOOKPROC proc, HINSTANCE instance, HTASK task) {
    User* u = User::tryCurrent();
    if (!u || !proc) return 0;
    if (task && !u->scheduler().isTask(task)) return 0;
    return u->hooks().add(type, proc, instance, task, u->currentTask());
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    User* u = User::tryCurrent();
    return u ? u->hooks().remove(hook) : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, INT code, WPARAM wParam, LPARAM lParam) {
    User* u = User::tryCurrent();
    return u ? u->hooks().callNext(hook, u->currentTask(), code, wParam, lParam) : 0;
}

BOOL CallMsgFilter(MSG* msg, INT code) {
    User* u = User::tryCurrent();
    if (!u || !msg) return FALSE;
    HTASK task = u->currentTask();
    if (!u->hooks().any(WH_SYSMSGFILTER, task) && !u->hooks().any(WH_MSGFILTER, task)) return FALSE;
    win16::kernel::FarStackFrame frame;
    FarPtr<MSG> record = frame.push(*msg);
    LPARAM lp = static_cast<LPARAM>(record.value());
    if (u->hooks().callFirst(WH_SYSMSGFILTER, task, code, 0, lp)) return TRUE;
    return u->hooks().callFirst(WH_MSGFILTER, task, code, 0, lp) ? TRUE : FALSE;
}
