#include "user/messages/notice_hooks.h"

#include "kernel/far_stack.h"
#include "win16/constants.h"

namespace win16::user {

bool CbtAllows(User& u, INT code, WPARAM wParam, LPARAM lParam) {
    return u.hooks().callFirst(WH_CBT, u.currentTask(), code, wParam, lParam) == 0;
}

bool CbtAllowsCreate(User& u, HWND hwnd, SEGPTR createStruct, HWND insertAfter) {
    if (!u.hooks().any(WH_CBT, u.currentTask())) return true;
    kernel::FarStackFrame frame(u.kernel().stack());
    FarPtr<CBT_CREATEWND> record = frame.push(CBT_CREATEWND{createStruct, insertAfter});
    return CbtAllows(u, HCBT_CREATEWND, hwnd, static_cast<LPARAM>(record.value()));
}

bool CbtAllowsActivate(User& u, HWND hwnd, bool byMouse, HWND active) {
    if (!u.hooks().any(WH_CBT, u.currentTask())) return true;
    kernel::FarStackFrame frame(u.kernel().stack());
    FarPtr<CBTACTIVATESTRUCT> record =
        frame.push(CBTACTIVATESTRUCT{static_cast<BOOL>(byMouse ? TRUE : FALSE), active});
    return CbtAllows(u, HCBT_ACTIVATE, hwnd, static_cast<LPARAM>(record.value()));
}

bool CbtAllowsMoveSize(User& u, HWND hwnd, const RECT& screen) {
    if (!u.hooks().any(WH_CBT, u.currentTask())) return true;
    kernel::FarStackFrame frame(u.kernel().stack());
    FarPtr<RECT> record = frame.push(screen);
    return CbtAllows(u, HCBT_MOVESIZE, hwnd, static_cast<LPARAM>(record.value()));
}

void TellShell(User& u, INT code, const Window& w) {
    if (w.isChild() || w.owner || w.hwnd == u.desktop()) return;
    u.hooks().callFirst(WH_SHELL, u.currentTask(), code, w.hwnd, 0);
}

} // namespace win16::user
