// ShowWindow and the states it moves a window between: hidden, shown, minimized to an icon, maximized
// and restored. Each goes through SetWindowPos; minimizing and restoring a top-level window also put
// away and bring back the popups it owns.
#include <algorithm>
#include <optional>
#include <vector>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/messages/notice_hooks.h"
#include "user/nonclient/sys_command.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

bool ShowsOnScreen(User& u, const Window& w) {
    for (const Window& x : u.windows().upward(w.hwnd))
        if (!x.visibleFlag()) return false;
    return true;
}

bool DrawsOnScreen(User& u, const Window& w) {
    for (const Window& x : u.windows().upward(w.hwnd))
        if (!x.visibleFlag() || (&x != &w && (x.style & WS_MINIMIZE))) return false;
    return true;
}

namespace {

RECT IconSlot(User& u, const Window& w) {
    INT cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    if (w.iconPlace)
        return RECT{w.iconPlace->x, w.iconPlace->y, static_cast<INT>(w.iconPlace->x + cx),
                    static_cast<INT>(w.iconPlace->y + cy)};
    // Icons line up along the bottom of the parent's client area, left to right.
    const Window* p = u.windows().find(w.parent);
    INT height = p ? static_cast<INT>(p->clientRect.bottom - p->clientRect.top) : u.screenHeight();
    INT spacing = std::max<INT>(GetSystemMetrics(SM_CXICONSPACING), static_cast<INT>(cx + 8));
    int used = 0;
    if (p)
        for (HWND h : p->children)
            if (const Window* s = u.windows().find(h); s && s != &w && (s->style & WS_MINIMIZE)) ++used;
    INT left = static_cast<INT>(used * spacing + (spacing - cx) / 2);
    INT top = static_cast<INT>(height - cy - 24);
    return RECT{left, top, static_cast<INT>(left + cx), static_cast<INT>(top + cy)};
}

enum class Placement {
    Keep,
    Minimize,
    Maximize,
    Restore, // to the normal rectangle
    Previous // as Restore, but an icon made from a maximized window maximizes again
};

// What a show command asks of SetWindowPos, and the state it moves the window to.
struct ShowRequest {
    UINT swp = SWP_SHOWWINDOW;
    Placement placement = Placement::Keep;
    bool show = true;
};

// None for a command that changes nothing: one ShowWindow does not know, or hiding a hidden window.
std::optional<ShowRequest> RequestFor(INT cmd, bool active, bool visible) {
    ShowRequest r;
    switch (cmd) {
    case SW_HIDE:
        if (!visible) return std::nullopt;
        r.show = false;
        r.swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        if (!active) r.swp |= SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE: r.placement = Placement::Minimize, r.swp |= SWP_NOACTIVATE; break;
    case SW_SHOWMINIMIZED: r.placement = Placement::Minimize; break;
    case SW_SHOWMAXIMIZED: r.placement = Placement::Maximize; break;
    case SW_SHOWNA: r.swp |= SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER; break;
    case SW_SHOWNOACTIVATE: r.placement = Placement::Restore, r.swp |= SWP_NOACTIVATE; break;
    case SW_SHOW: r.swp |= SWP_NOSIZE | SWP_NOMOVE; break;
    case SW_SHOWNORMAL: r.placement = Placement::Restore; break;
    case SW_RESTORE: r.placement = Placement::Previous; break;
    default: return std::nullopt;
    }
    return r;
}

RECT MaximizedRect(User& u, HWND hwnd) {
    Window* w = u.windows().find(hwnd);
    MINMAXINFO defaults = DefaultMinMax(u, *w);
    if (w->isChild()) {
        // A child fills its parent's client area unless its procedure says otherwise (an MDI child
        // keeps its frame outside).
        const Window* parent = u.windows().find(w->parent);
        defaults.ptMaxSize = POINT{static_cast<INT>(parent->clientRect.right - parent->clientRect.left),
                                   static_cast<INT>(parent->clientRect.bottom - parent->clientRect.top)};
        defaults.ptMaxPosition = POINT{0, 0};
        defaults.ptMaxTrackSize = defaults.ptMaxSize;
    }
    kernel::FarStackFrame frame;
    FarPtr<MINMAXINFO> p = frame.push(defaults);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(p.value()));
    MINMAXINFO mmi = p.read();
    return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                static_cast<INT>(mmi.ptMaxPosition.x + mmi.ptMaxSize.x),
                static_cast<INT>(mmi.ptMaxPosition.y + mmi.ptMaxSize.y)};
}

enum class OwnedPopups : bool { PutAway, BringBack };

// Owned popups leave the screen while their owner is an icon and come back with it.
void ShowOwnedPopups(User& u, HWND owner, OwnedPopups what) {
    const bool show = what == OwnedPopups::BringBack;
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

// Moves the window's style to the placement, keeping where it will be restored to, and answers where
// it goes (parent coordinates); none when it went meanwhile or an icon refused to open. A placement it
// is in already keeps its place and size.
std::optional<RECT> EnterPlacement(User& u, HWND hwnd, Placement placement, UINT& swp) {
    Window* w = u.windows().find(hwnd);
    RECT target = ToParent(u, *w, w->windowRect);
    if (placement == Placement::Previous) {
        if (!(w->style & WS_MINIMIZE) || !w->restoreToMaximized)
            placement = Placement::Restore;
        else if (!SendMessage(hwnd, WM_QUERYOPEN, 0, 0) || !(w = u.windows().find(hwnd)))
            return std::nullopt;
        else
            placement = Placement::Maximize;
    }
    switch (placement) {
    case Placement::Keep:
    case Placement::Previous: return target;
    case Placement::Minimize:
        if (w->style & WS_MINIMIZE) {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
            break;
        }
        if (!w->isChild()) {
            ShowOwnedPopups(u, hwnd, OwnedPopups::PutAway);
            if (!(w = u.windows().find(hwnd))) return std::nullopt;
        }
        w->restoreToMaximized = (w->style & WS_MAXIMIZE) != 0;
        if (!w->restoreToMaximized) w->restoreRect = target;
        target = IconSlot(u, *w);
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        ForgetChildrenPaint(u, *w);
        break;
    case Placement::Maximize:
        if (w->style & WS_MAXIMIZE) {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
            break;
        }
        if (!(w->style & WS_MINIMIZE)) w->restoreRect = target;
        target = MaximizedRect(u, hwnd);
        if (!(w = u.windows().find(hwnd))) return std::nullopt;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        w->restoreToMaximized = false;
        break;
    case Placement::Restore:
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
            swp |= SWP_NOSIZE | SWP_NOMOVE;
            break;
        }
        if ((w->style & WS_MINIMIZE) && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return std::nullopt;
        if (!(w = u.windows().find(hwnd))) return std::nullopt;
        target = w->restoreRect;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        w->restoreToMaximized = false;
        break;
    }
    if (!(swp & SWP_NOSIZE)) swp |= SWP_FRAMECHANGED;
    return target;
}

} // namespace

} // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL ShowWindow(HWND hwnd, INT cmd) {
    User* pu = User::tryCurrent();
    if (!pu) return FALSE;
    User& u = *pu;
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop()) return FALSE;
    BOOL wasVisible = w->visibleFlag() ? TRUE : FALSE;
    std::optional<ShowRequest> request = RequestFor(cmd, u.focusState().active() == hwnd, wasVisible);
    if (!request) return wasVisible;
    UINT swp = request->swp;
    if (w->isChild()) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (request->placement != Placement::Keep &&
        (!CbtAllows(u, HCBT_MINMAX, hwnd, MAKELPARAM(cmd, 0)) || !(w = u.windows().find(hwnd))))
        return wasVisible;

    if (request->show != static_cast<bool>(wasVisible)) {
        SendMessage(hwnd, WM_SHOWWINDOW, request->show ? TRUE : FALSE, 0);
        if (!(w = u.windows().find(hwnd))) return wasVisible;
    }
    bool wasActive = u.focusState().active() == hwnd;
    bool wasIconic = (w->style & WS_MINIMIZE) != 0;
    std::optional<RECT> target = EnterPlacement(u, hwnd, request->placement, swp);
    if (!target) return wasVisible;
    PlaceWindow(u, hwnd, HWND_TOP, target->left, target->top, static_cast<INT>(target->right - target->left),
                static_cast<INT>(target->bottom - target->top), swp);
    if (wasIconic && (w = u.windows().find(hwnd)) && !w->isChild() && !(w->style & WS_MINIMIZE))
        ShowOwnedPopups(u, hwnd, OwnedPopups::BringBack);
    // A window minimized without activation hands the activation on.
    if (cmd == SW_MINIMIZE && wasActive && u.focusState().active() == hwnd) ActivateOther(u, hwnd);
    return wasVisible;
}

BOOL CloseWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}

UINT ArrangeIconicWindows(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* p = u ? u->windows().find(hwnd) : nullptr;
    if (!p) return 0;
    if (hwnd == u->desktop()) {
        // The desktop's icons keep the slots the desktop hands out.
        ArrangeIcons(*u);
        return static_cast<UINT>(GetSystemMetrics(SM_CYICONSPACING));
    }
    const INT width = static_cast<INT>(p->clientRect.right - p->clientRect.left);
    const INT height = static_cast<INT>(p->clientRect.bottom - p->clientRect.top);
    const INT cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    const INT spacing = std::max<INT>(GetSystemMetrics(SM_CXICONSPACING), static_cast<INT>(cx + 8));
    const INT rowHeight = GetSystemMetrics(SM_CYICONSPACING);
    const int perRow = std::max(1, static_cast<int>(width / spacing));
    // The slots IconSlot hands out, left to right, in rows that climb from the bottom.
    std::vector<HWND> icons;
    for (HWND h : p->children)
        if (const Window* c = u->windows().find(h); c && (c->style & WS_MINIMIZE)) icons.push_back(h);
    std::reverse(icons.begin(), icons.end()); // the bottom of the Z order first: the oldest icons
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        const INT left = static_cast<INT>(column * spacing + (spacing - cx) / 2);
        const INT top = static_cast<INT>(height - cy - 24 - row * rowHeight);
        SetWindowPos(icons[i], 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return icons.empty() ? 0 : static_cast<UINT>(rowHeight);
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
