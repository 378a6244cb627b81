// SetWindowPos and what is built on it: ShowWindow, MoveWindow, minimizing, maximizing and restoring.
// A change sends WM_WINDOWPOSCHANGING (whose WINDOWPOS the window may change), WM_NCCALCSIZE when the
// size or place changes, activation for a top-level window shown or raised, the frame and background
// painting, then WM_WINDOWPOSCHANGED, on which DefWindowProc sends WM_SIZE and WM_MOVE.
#include <algorithm>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/messages/notice_hooks.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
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

bool ShowsOnScreen(User& u, const Window& w) {
    const Window* x = &w;
    for (int depth = 0; x && depth < 256; ++depth) {
        if (!x->visibleFlag()) return false;
        x = u.windows().find(x->parent);
    }
    return true;
}

void SendSizeAndMove(User& u, HWND hwnd, bool size, bool move) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    if (size) {
        WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        RECT c = w->clientRect;
        SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        if (!(w = u.windows().find(hwnd))) return;
    }
    if (move) {
        POINT o = ParentOrigin(u, *w);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->clientRect.left - o.x, w->clientRect.top - o.y));
        if (!(w = u.windows().find(hwnd))) return;
    }
    w->sizeSent = true;
}

bool CoveredBySibling(User& u, const Window& w) {
    const Window* parent = u.windows().find(w.parent);
    if (!parent) return false;
    gdi::Box box = gdi::Box::from(w.windowRect);
    for (HWND h : parent->children) {
        if (h == w.hwnd) return false;
        const Window* s = u.windows().find(h);
        if (s && s->visibleFlag() && !box.intersect(gdi::Box::from(s->windowRect)).empty()) return true;
    }
    return false;
}

void RaiseQuietly(User& u, Window& w) {
    Window* parent = u.windows().find(w.parent);
    if (!parent || (!parent->children.empty() && parent->children.front() == w.hwnd)) return;
    u.windows().unlink(w);
    u.windows().link(w, *parent, HWND_TOP);
}

namespace {

void OffsetTree(User& u, Window& w, int dx, int dy) {
    OffsetRect(&w.windowRect, static_cast<INT>(dx), static_cast<INT>(dy));
    OffsetRect(&w.clientRect, static_cast<INT>(dx), static_cast<INT>(dy));
    for (HWND c : w.children)
        if (Window* child = u.windows().find(c)) OffsetTree(u, *child, dx, dy);
}

void Restack(User& u, Window& w, HWND after, bool ownerOrder) {
    Window* parent = u.windows().find(w.parent);
    if (!parent) return;
    if (!w.isChild()) {
        if (after == HWND_TOPMOST) {
            w.exStyle |= WS_EX_TOPMOST;
            after = HWND_TOP;
        } else if (after == HWND_NOTOPMOST || after == HWND_BOTTOM) {
            w.exStyle &= ~WS_EX_TOPMOST;
            if (after == HWND_NOTOPMOST) after = HWND_TOP;
        }
    } else if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        after = HWND_TOP;
    }
    u.windows().unlink(w);
    u.windows().link(w, *parent, after);
    if (w.isChild() || !ownerOrder) return;
    // Owned windows stay above their owner.
    auto& list = parent->children;
    std::vector<HWND> owned;
    for (HWND h : list)
        if (Window* o = u.windows().find(h); o && o->owner == w.hwnd) owned.push_back(h);
    for (HWND h : owned) {
        std::erase(list, h);
        auto it = std::find(list.begin(), list.end(), w.hwnd);
        list.insert(it, h);
    }
}

bool ActiveWithin(User& u, HWND hwnd) {
    return u.active == hwnd || (u.active && u.windows().find(hwnd) &&
                                u.windows().isDescendant(*u.windows().find(hwnd), u.active));
}

} // namespace

BOOL PlaceWindow(User& u, HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags) {
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop()) return FALSE;
    if ((flags & SWP_SHOWWINDOW) && w->visibleFlag()) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !w->visibleFlag()) flags &= ~SWP_HIDEWINDOW;
    if ((flags & SWP_SHOWWINDOW) && (flags & SWP_HIDEWINDOW)) flags &= ~SWP_HIDEWINDOW;
    RECT oldWindow = ToParent(u, *w, w->windowRect);
    RECT oldClient = ToParent(u, *w, w->clientRect);
    if (flags & SWP_NOMOVE) {
        x = oldWindow.left;
        y = oldWindow.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = static_cast<INT>(oldWindow.right - oldWindow.left);
        cy = static_cast<INT>(oldWindow.bottom - oldWindow.top);
    }
    cx = std::max<INT>(cx, 0);
    cy = std::max<INT>(cy, 0);
    if (x == oldWindow.left && y == oldWindow.top) flags |= SWP_NOMOVE;
    if (cx == oldWindow.right - oldWindow.left && cy == oldWindow.bottom - oldWindow.top) flags |= SWP_NOSIZE;
    if (after == hwnd) flags |= SWP_NOZORDER;
    if (after == HWND_TOP && !(flags & SWP_NOZORDER)) {
        Window* parent = u.windows().find(w->parent);
        if (parent && !parent->children.empty() && parent->children.front() == hwnd) flags |= SWP_NOZORDER;
    }

    kernel::FarStackFrame frame;
    FarPtr<WINDOWPOS> pos = frame.push(WINDOWPOS{hwnd, after, x, y, cx, cy, flags});
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, static_cast<LPARAM>(pos.value()));
        if (!(w = u.windows().find(hwnd))) return FALSE;
        WINDOWPOS changed = pos.read();
        after = changed.hwndInsertAfter;
        flags = changed.flags;
        if (!(flags & SWP_NOMOVE)) x = changed.x, y = changed.y;
        if (!(flags & SWP_NOSIZE)) cx = std::max<INT>(changed.cx, 0), cy = std::max<INT>(changed.cy, 0);
    }
    RECT newWindow{x, y, static_cast<INT>(x + cx), static_cast<INT>(y + cy)};
    RECT newClient = oldClient;
    bool geometry = !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE);
    if (geometry || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS p{};
        p.rgrc[0] = newWindow;
        p.rgrc[1] = oldWindow;
        p.rgrc[2] = oldClient;
        p.lppos = pos.value();
        FarPtr<NCCALCSIZE_PARAMS> params = frame.push(p);
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, static_cast<LPARAM>(params.value()));
        if (!(w = u.windows().find(hwnd))) return FALSE;
        newClient = params.read().rgrc[0];
    }

    gdi::Box oldScreen = gdi::Box::from(w->windowRect);
    bool wasCovered = CoveredBySibling(u, *w);
    bool wasShowing = ShowsOnScreen(u, *w);
    POINT o = ParentOrigin(u, *w);
    if (geometry) {
        int dx = newClient.left + o.x - w->clientRect.left;
        int dy = newClient.top + o.y - w->clientRect.top;
        for (HWND c : w->children)
            if (Window* child = u.windows().find(c)) OffsetTree(u, *child, dx, dy);
        w->windowRect = newWindow;
        OffsetRect(&w->windowRect, o.x, o.y);
    }
    if (geometry || (flags & SWP_FRAMECHANGED)) {
        w->clientRect = newClient;
        OffsetRect(&w->clientRect, o.x, o.y);
    }
    if (!(flags & SWP_NOZORDER)) Restack(u, *w, after, !(flags & SWP_NOOWNERZORDER));
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    ScreenChanged(u);

    bool showing = ShowsOnScreen(u, *w);
    if (wasShowing && (geometry || (flags & SWP_HIDEWINDOW))) InvalidateScreen(u, oldScreen, hwnd);
    if (showing && !(flags & SWP_NOREDRAW) &&
        ((flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || geometry ||
         (wasCovered && !(flags & SWP_NOZORDER)))) {
        InvalidateFrame(*w, nullptr);
        InvalidateClient(u, *w, nullptr, true, true);
    }

    if (!w->isChild() && showing && !(flags & SWP_NOACTIVATE) && u.active != hwnd) {
        ActivateWindow(u, hwnd, WA_ACTIVE);
        if (!(w = u.windows().find(hwnd))) return FALSE;
    }
    if (showing && !(flags & SWP_NOREDRAW) && !(flags & SWP_DEFERERASE)) PaintFrameAndBackground(u, hwnd);
    if (!(w = u.windows().find(hwnd))) return FALSE;

    POINT no = ParentOrigin(u, *w);
    RECT now = w->windowRect;
    pos.write(WINDOWPOS{hwnd, after, static_cast<INT>(now.left - no.x), static_cast<INT>(now.top - no.y),
                        static_cast<INT>(now.right - now.left), static_cast<INT>(now.bottom - now.top),
                        flags});
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, static_cast<LPARAM>(pos.value()));

    if (flags & SWP_HIDEWINDOW) {
        if (ActiveWithin(u, hwnd)) ActivateOther(u, hwnd);
        LoseFocusAndCapture(u, hwnd);
    }
    return TRUE;
}

namespace {

RECT IconSlot(User& u, const Window& w) {
    // Icons line up along the bottom of the parent's client area, left to right.
    const Window* p = u.windows().find(w.parent);
    INT height = p ? static_cast<INT>(p->clientRect.bottom - p->clientRect.top) : u.screenHeight();
    INT cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    INT spacing = std::max<INT>(GetSystemMetrics(SM_CXICONSPACING), static_cast<INT>(cx + 8));
    int used = 0;
    if (p)
        for (HWND h : p->children)
            if (const Window* s = u.windows().find(h); s && s != &w && (s->style & WS_MINIMIZE)) ++used;
    INT left = static_cast<INT>(used * spacing + (spacing - cx) / 2);
    INT top = static_cast<INT>(height - cy - 24);
    return RECT{left, top, static_cast<INT>(left + cx), static_cast<INT>(top + cy)};
}

RECT MaximizedRect(User& u, HWND hwnd) {
    Window* w = u.windows().find(hwnd);
    if (w->isChild()) {
        const Window* p = u.windows().find(w->parent);
        return RECT{0, 0, static_cast<INT>(p->clientRect.right - p->clientRect.left),
                    static_cast<INT>(p->clientRect.bottom - p->clientRect.top)};
    }
    INT fx = (w->style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
    INT fy = (w->style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : GetSystemMetrics(SM_CYBORDER);
    MINMAXINFO mmi{};
    mmi.ptMaxSize =
        POINT{static_cast<INT>(u.screenWidth() + 2 * fx), static_cast<INT>(u.screenHeight() + 2 * fy)};
    mmi.ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    kernel::FarStackFrame frame;
    FarPtr<MINMAXINFO> p = frame.push(mmi);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(p.value()));
    mmi = p.read();
    return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                static_cast<INT>(mmi.ptMaxPosition.x + mmi.ptMaxSize.x),
                static_cast<INT>(mmi.ptMaxPosition.y + mmi.ptMaxSize.y)};
}

enum class Placement { Keep, Minimize, Maximize, Restore };

// Owned popups leave the screen while their owner is an icon and come back with it.
void ShowOwnedPopups(User& u, HWND owner, bool show) {
    for (HWND h : std::vector<HWND>(u.windows().find(u.desktop())->children)) {
        Window* p = u.windows().find(h);
        if (!p || p->owner != owner || p->visibleFlag() == show || (show && !p->hiddenWithOwner)) continue;
        SendMessage(h, WM_SHOWWINDOW, show ? TRUE : FALSE, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
        if (!(p = u.windows().find(h))) continue;
        p->hiddenWithOwner = !show;
        PlaceWindow(u, h, 0, 0, 0, 0, 0,
                    (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                        SWP_NOACTIVATE);
    }
}

} // namespace

} // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL SetWindowPos(HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags) {
    User* u = User::tryCurrent();
    return u ? PlaceWindow(*u, hwnd, after, x, y, cx, cy, flags) : FALSE;
}

BOOL MoveWindow(HWND hwnd, INT x, INT y, INT width, INT height, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, INT cmd) {
    User* pu = User::tryCurrent();
    if (!pu) return FALSE;
    User& u = *pu;
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop()) return FALSE;
    BOOL wasVisible = w->visibleFlag() ? TRUE : FALSE;
    UINT swp = SWP_SHOWWINDOW;
    Placement placement = Placement::Keep;
    bool show = true;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible) return FALSE;
        show = false;
        swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        if (u.active != hwnd) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE: placement = Placement::Minimize, swp |= SWP_NOACTIVATE; break;
    case SW_SHOWMINIMIZED: placement = Placement::Minimize; break;
    case SW_SHOWMAXIMIZED: placement = Placement::Maximize; break;
    case SW_SHOWNA: swp |= SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER; break;
    case SW_SHOWNOACTIVATE: placement = Placement::Restore, swp |= SWP_NOACTIVATE; break;
    case SW_SHOW: swp |= SWP_NOSIZE | SWP_NOMOVE; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: placement = Placement::Restore; break;
    default: return wasVisible;
    }
    if (w->isChild()) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (placement != Placement::Keep &&
        (!CbtAllows(u, HCBT_MINMAX, hwnd, MAKELPARAM(cmd, 0)) || !(w = u.windows().find(hwnd))))
        return wasVisible;

    if (show != static_cast<bool>(wasVisible)) {
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!(w = u.windows().find(hwnd))) return wasVisible;
    }
    RECT target = ToParent(u, *w, w->windowRect);
    bool wasActive = u.active == hwnd;
    bool wasIconic = (w->style & WS_MINIMIZE) != 0;
    switch (placement) {
    case Placement::Keep: break;
    case Placement::Minimize:
        if (w->style & WS_MINIMIZE) {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
            break;
        }
        if (!w->isChild()) {
            ShowOwnedPopups(u, hwnd, false);
            if (!(w = u.windows().find(hwnd))) return wasVisible;
        }
        if (!(w->style & WS_MAXIMIZE)) w->restoreRect = target;
        target = IconSlot(u, *w);
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        break;
    case Placement::Maximize:
        if (w->style & WS_MAXIMIZE) {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
            break;
        }
        if (!(w->style & WS_MINIMIZE)) w->restoreRect = target;
        target = MaximizedRect(u, hwnd);
        if (!(w = u.windows().find(hwnd))) return wasVisible;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        break;
    case Placement::Restore:
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
            break;
        }
        if ((w->style & WS_MINIMIZE) && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return wasVisible;
        if (!(w = u.windows().find(hwnd))) return wasVisible;
        target = w->restoreRect;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        break;
    }
    if (placement != Placement::Keep && !(swp & SWP_NOSIZE)) swp |= SWP_FRAMECHANGED;
    PlaceWindow(u, hwnd, HWND_TOP, target.left, target.top, static_cast<INT>(target.right - target.left),
                static_cast<INT>(target.bottom - target.top), swp);
    if (wasIconic && (w = u.windows().find(hwnd)) && !w->isChild() && !(w->style & WS_MINIMIZE))
        ShowOwnedPopups(u, hwnd, true);
    // A window minimized without activation hands the activation on.
    if (cmd == SW_MINIMIZE && wasActive && u.active == hwnd) ActivateOther(u, hwnd);
    return wasVisible;
}

BOOL CloseWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}

BOOL OpenIcon(HWND hwnd) {
    if (!IsIconic(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

BOOL IsWindowVisible(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    return w && ShowsOnScreen(*u, *w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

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

namespace {

bool Contains(const RECT& r, POINT pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

} // namespace

HWND WindowFromPoint(POINT pt) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    Window* at = nullptr;
    Window* level = u->windows().find(u->desktop());
    for (int depth = 0; level && depth < 256; ++depth) {
        Window* found = nullptr;
        for (HWND h : level->children) {
            Window* c = u->windows().find(h);
            if (!c || !c->visibleFlag() || !Contains(c->windowRect, pt)) continue;
            // A disabled child lets its parent have the point.
            if (c->isChild() && c->disabledFlag()) continue;
            found = c;
            break;
        }
        if (!found) break;
        at = found;
        if (!Contains(found->clientRect, pt) || (found->style & WS_MINIMIZE)) break;
        level = found;
    }
    return at ? at->hwnd : u->desktop();
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    User* u = User::tryCurrent();
    Window* p = u ? u->windows().find(parent) : nullptr;
    if (!p) return 0;
    POINT screen{static_cast<INT>(pt.x + p->clientRect.left), static_cast<INT>(pt.y + p->clientRect.top)};
    if (!Contains(p->windowRect, screen)) return 0;
    for (HWND h : p->children) {
        Window* c = u->windows().find(h);
        if (c && Contains(c->windowRect, screen)) return h;
    }
    return parent;
}
