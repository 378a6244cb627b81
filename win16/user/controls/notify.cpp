#include "user/controls/notify.h"

#include "gdi/gdi_layer.h"
#include "kernel/far_stack.h"
#include "user/controls/control_layer.h"
#include "windows.h"

namespace win16::user::controls {

WORD ControlId(HWND hwnd) {
    return GetWindowWord(hwnd, GWW_ID);
}
DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

HWND NotifyTarget(HWND hwnd) {
    if (StyleOf(hwnd) & WS_CHILD) return GetParent(hwnd);
    return GetWindow(hwnd, GW_OWNER);
}

void NotifyCommandAs(HWND from, WORD id, WORD code, HWND to) {
    if (!to || !IsWindow(to)) return;
    SendMessage(to, WM_COMMAND, id, MAKELPARAM(from, code));
}

void NotifyCommand(HWND hwnd, WORD code, HWND to) {
    NotifyCommandAs(hwnd, ControlId(hwnd), code, to ? to : NotifyTarget(hwnd));
}

HBRUSH AskCtlColor(HWND hwnd, HDC dc, WORD type, HWND to) {
    if (!to) to = NotifyTarget(hwnd);
    HBRUSH brush = 0;
    if (to && IsWindow(to))
        brush = static_cast<HBRUSH>(SendMessage(to, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, type)));
    if (brush) return brush;
    if (type == CTLCOLOR_SCROLLBAR) return SysColorBrush(COLOR_SCROLLBAR);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return SysColorBrush(COLOR_WINDOW);
}

MEASUREITEMSTRUCT SendMeasureItem(HWND to, const MEASUREITEMSTRUCT& record) {
    if (!to || !IsWindow(to)) return record;
    kernel::FarStackFrame frame;
    FarPtr<MEASUREITEMSTRUCT> p = frame.push(record);
    SendMessage(to, WM_MEASUREITEM, record.CtlID, static_cast<LPARAM>(p.value()));
    return p.read();
}

void SendDrawItem(HWND to, const DRAWITEMSTRUCT& record) {
    if (!to || !IsWindow(to)) return;
    kernel::FarStackFrame frame;
    FarPtr<DRAWITEMSTRUCT> p = frame.push(record);
    SendMessage(to, WM_DRAWITEM, record.CtlID, static_cast<LPARAM>(p.value()));
}

void SendDeleteItem(HWND to, const DELETEITEMSTRUCT& record) {
    if (!to || !IsWindow(to)) return;
    kernel::FarStackFrame frame;
    FarPtr<DELETEITEMSTRUCT> p = frame.push(record);
    SendMessage(to, WM_DELETEITEM, record.CtlID, static_cast<LPARAM>(p.value()));
}

INT SendCompareItem(HWND to, const COMPAREITEMSTRUCT& record) {
    if (!to || !IsWindow(to)) return 0;
    kernel::FarStackFrame frame;
    FarPtr<COMPAREITEMSTRUCT> p = frame.push(record);
    return static_cast<INT>(SendMessage(to, WM_COMPAREITEM, record.CtlID, static_cast<LPARAM>(p.value())));
}

HBRUSH SysColorBrush(INT index) {
    return gdi::SystemBrush(index);
}

} // namespace win16::user::controls
