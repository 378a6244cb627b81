// Where windows are: their rectangles and the mapping between a window's coordinates, its parent's and
// the screen's. A window keeps its rectangles in screen coordinates.
#include "user/windows/window_manager.h"
#include "win16/gdi.h"

namespace win16::user {

POINT ParentOrigin(User& u, const Window& w) {
    const Window* p = u.windows().find(w.parent);
    if (!p || p->hwnd == u.desktop()) return POINT{0, 0};
    return POINT{p->clientRect.left, p->clientRect.top};
}

RECT ToParent(User& u, const Window& w, const RECT& screen) {
    POINT o = ParentOrigin(u, w);
    RECT r = screen;
    OffsetRect(&r, static_cast<INT>(-o.x), static_cast<INT>(-o.y));
    return r;
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

void GetWindowRect(HWND hwnd, RECT* rc) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!rc) return;
    *rc = w ? w->windowRect : RECT{};
}

void GetClientRect(HWND hwnd, RECT* rc) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!rc) return;
    *rc = w ? RECT{0, 0, static_cast<INT>(w->clientRect.right - w->clientRect.left),
                   static_cast<INT>(w->clientRect.bottom - w->clientRect.top)}
            : RECT{};
}

void ClientToScreen(HWND hwnd, POINT* pt) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || !pt) return;
    pt->x = static_cast<INT>(pt->x + w->clientRect.left);
    pt->y = static_cast<INT>(pt->y + w->clientRect.top);
}

void ScreenToClient(HWND hwnd, POINT* pt) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || !pt) return;
    pt->x = static_cast<INT>(pt->x - w->clientRect.left);
    pt->y = static_cast<INT>(pt->y - w->clientRect.top);
}

void MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
    User* u = User::tryCurrent();
    if (!u || !pts) return;
    Window* a = from ? u->windows().find(from) : u->windows().find(u->desktop());
    Window* b = to ? u->windows().find(to) : u->windows().find(u->desktop());
    if (!a || !b) return;
    INT dx = static_cast<INT>(a->clientRect.left - b->clientRect.left);
    INT dy = static_cast<INT>(a->clientRect.top - b->clientRect.top);
    for (UINT i = 0; i < count; ++i) {
        pts[i].x = static_cast<INT>(pts[i].x + dx);
        pts[i].y = static_cast<INT>(pts[i].y + dy);
    }
}
