// SetWindowPos and what is built on it: MoveWindow and BringWindowToTop. A change sends
// WM_WINDOWPOSCHANGING (whose WINDOWPOS the window may change), WM_NCCALCSIZE when the size or place
// changes, activation for a top-level window shown or raised, the frame and background painting, then
// WM_WINDOWPOSCHANGED, on which DefWindowProc sends WM_SIZE and WM_MOVE.
#include <algorithm>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

MINMAXINFO DefaultMinMax(User& u, const Window& w) {
    INT fx = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
    INT fy = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : GetSystemMetrics(SM_CYBORDER);
    MINMAXINFO mmi{};
    mmi.ptMaxSize =
        POINT{static_cast<INT>(u.screenWidth() + 2 * fx), static_cast<INT>(u.screenHeight() + 2 * fy)};
    mmi.ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    return mmi;
}

void SendSizeAndMove(User& u, HWND hwnd, UINT flags) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    if (!(flags & SWP_NOSIZE)) {
        WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        RECT c = w->clientRect;
        SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        if (!(w = u.windows().find(hwnd))) return;
    }
    if (!(flags & SWP_NOMOVE)) {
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
    return u.focusState().active() == hwnd ||
           (u.focusState().active() && u.windows().find(hwnd) &&
            u.windows().isDescendant(*u.windows().find(hwnd), u.focusState().active()));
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
        InvalidateClient(u, *w, nullptr, Background::Erase, ChildUpdate::Always);
    }

    if (!w->isChild() && showing && !(flags & SWP_NOACTIVATE) && u.focusState().active() != hwnd) {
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
