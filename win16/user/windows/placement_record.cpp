// GetWindowPlacement and SetWindowPlacement: the show state with the rectangle the window has when
// restored, kept while it is an icon or maximized, in its parent's coordinates.
#include "user/windows/window_manager.h"
#include "win16/constants.h"

using namespace win16::user;

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* lpwndpl) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || !lpwndpl) return FALSE;
    const RECT now = ToParent(*u, *w, w->windowRect);
    const bool iconic = (w->style & WS_MINIMIZE) != 0, zoomed = (w->style & WS_MAXIMIZE) != 0;
    WINDOWPLACEMENT p{};
    p.length = sizeof(WINDOWPLACEMENT);
    p.showCmd = iconic ? SW_SHOWMINIMIZED : zoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (iconic && w->restoreToMaximized) p.flags |= WPF_RESTORETOMAXIMIZED;
    p.ptMinPosition = iconic ? POINT{now.left, now.top} : w->iconPlace.value_or(POINT{-1, -1});
    p.ptMaxPosition = zoomed ? POINT{now.left, now.top} : POINT{-1, -1};
    p.rcNormalPosition = (iconic || zoomed) ? w->restoreRect : now;
    *lpwndpl = p;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* lpwndpl) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || !lpwndpl || lpwndpl->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    const WINDOWPLACEMENT p = *lpwndpl;
    const RECT& r = p.rcNormalPosition;
    if (r.right < r.left || r.bottom < r.top) return FALSE;
    // Set first, so that an icon the record makes goes straight there.
    if (p.flags & WPF_SETMINPOSITION) w->iconPlace = p.ptMinPosition;
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
        w->restoreRect = r; // where the next restore puts it
    else
        SetWindowPos(hwnd, 0, r.left, r.top, static_cast<INT>(r.right - r.left),
                     static_cast<INT>(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, static_cast<INT>(p.showCmd));
    if (!(w = u->windows().find(hwnd)) || !(w->style & WS_MINIMIZE)) return TRUE;
    // The record says what the icon opens to, whatever it was before.
    w->restoreToMaximized = (p.flags & WPF_RESTORETOMAXIMIZED) != 0;
    if (p.flags & WPF_SETMINPOSITION)
        SetWindowPos(hwnd, 0, p.ptMinPosition.x, p.ptMinPosition.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
