// Which window is at a point of the screen or of a parent's client area.
#include "user/windows/window_manager.h"
#include "win16/user.h"

using namespace win16;
using namespace win16::user;

HWND WindowFromPoint(POINT pt) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    Window* at = u->windows().windowAt(u->desktop(), pt, DisabledTopLevel::Hit);
    return at ? at->hwnd : u->desktop();
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    User* u = User::tryCurrent();
    Window* p = u ? u->windows().find(parent) : nullptr;
    if (!p) return 0;
    POINT screen{static_cast<INT>(pt.x + p->clientRect.left), static_cast<INT>(pt.y + p->clientRect.top)};
    if (!PtInRect(&p->windowRect, screen)) return 0;
    for (HWND h : p->children) {
        Window* c = u->windows().find(h);
        if (c && PtInRect(&c->windowRect, screen)) return h;
    }
    return parent;
}
