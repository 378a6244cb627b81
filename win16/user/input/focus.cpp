// Activation, focus and capture. Activating a top-level window raises it, then sends, in order:
// WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the window losing activation, WM_ACTIVATEAPP to the
// windows of both tasks when the task changes, WM_NCACTIVATE and WM_ACTIVATE to the new window, whose
// DefWindowProc sets the focus (WM_KILLFOCUS, then WM_SETFOCUS). On a palette screen the new window is sent
// WM_QUERYNEWPALETTE as soon as it is the active one, before WM_ACTIVATEAPP.
#include "gdi/gdi_layer.h"
#include "user/input/input_routing.h"
#include "user/messages/notice_hooks.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"

namespace win16::user {

HWND TopLevelOf(User& u, HWND hwnd) {
    for (const Window& w : u.windows().upward(hwnd))
        if (!w.isChild()) return w.hwnd;
    return 0;
}

namespace {

void TellTask(User& u, HTASK task, BOOL active, HTASK other) {
    Window* desktop = u.windows().find(u.desktop());
    for (HWND h : std::vector<HWND>(desktop->children))
        if (Window* w = u.windows().find(h); w && w->task == task)
            SendMessage(h, WM_ACTIVATEAPP, static_cast<WPARAM>(active), MAKELPARAM(other, 0));
}

bool CanActivate(const Window& w) {
    return !w.isChild() && w.visibleFlag() && !w.disabledFlag();
}

} // namespace

void ActivateWindow(User& u, HWND hwnd, WORD how) {
    FocusState& state = u.focusState();
    Window* w = u.windows().find(hwnd);
    if (!w || w->isChild() || hwnd == u.desktop() || hwnd == state.active()) return;
    HWND old = state.active();
    if (!CbtAllowsActivate(u, hwnd, how == WA_CLICKACTIVE, old) || !(w = u.windows().find(hwnd))) return;
    // Every raise of a shown window goes through WM_WINDOWPOSCHANGING/CHANGED, repainting at once what
    // was covered; what else waits to be painted waits on. One already on top, or hidden, just takes its
    // place.
    Window* parent = u.windows().find(w->parent);
    bool onTop = parent && !parent->children.empty() && parent->children.front() == hwnd;
    if (w->visibleFlag() && !onTop) {
        UINT flags =
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (CoveredBySibling(u, *w) ? 0 : SWP_DEFERERASE);
        PlaceWindow(u, hwnd, HWND_TOP, 0, 0, 0, 0, flags);
        if (!(w = u.windows().find(hwnd)) || state.active() == hwnd) return;
    } else {
        RaiseQuietly(u, *w);
    }
    if (Window* o = u.windows().find(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, (o->style & WS_MINIMIZE) ? 1 : 0));
    }
    if (!(w = u.windows().find(hwnd))) return;
    state.setActive(hwnd);
    w->lastActivePopup = hwnd;
    if (Window* owner = u.windows().find(w->owner)) owner->lastActivePopup = hwnd;
    // On a palette screen the new active window may now realize its palette in the foreground.
    if (auto* gdi = gdi::Gdi::tryCurrent(); gdi && gdi->paletteScreen()) {
        SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
        if (!(w = u.windows().find(hwnd)) || state.active() != hwnd) return;
    }
    std::optional<HTASK> oldTask = state.activeTask();
    HTASK newTask = w->task;
    if (oldTask != newTask) {
        state.setActiveTask(newTask);
        if (oldTask) TellTask(u, *oldTask, FALSE, newTask);
        TellTask(u, newTask, TRUE, oldTask.value_or(0));
    }
    if (!(w = u.windows().find(hwnd)) || state.active() != hwnd) return;
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (!(w = u.windows().find(hwnd)) || state.active() != hwnd) return;
    Window* o = u.windows().find(old);
    SendMessage(hwnd, WM_ACTIVATE, how, MAKELPARAM(o ? old : 0, (w->style & WS_MINIMIZE) ? 1 : 0));
    // The keys follow the activation: a focus left in another top-level window (the new one is an icon,
    // or kept none) goes, and keys reach the active window as WM_SYSKEYDOWN.
    if (state.active() == hwnd && state.focus() && TopLevelOf(u, state.focus()) != hwnd) SetFocus(0);
}

void ActivateOther(User& u, HWND leaving) {
    FocusState& state = u.focusState();
    // The owner first, then the topmost window that may be active.
    HWND next = 0;
    if (Window* w = u.windows().find(leaving); w && w->owner) {
        if (Window* o = u.windows().find(w->owner); o && CanActivate(*o)) next = o->hwnd;
    }
    if (!next) {
        for (HWND h : u.windows().find(u.desktop())->children) {
            Window* c = u.windows().find(h);
            if (h != leaving && c && CanActivate(*c) && c->life != WindowLife::Destroying) {
                next = h;
                break;
            }
        }
    }
    if (next) {
        ActivateWindow(u, next, WA_ACTIVE);
        return;
    }
    // Nothing left to activate: the old window and its task hear that it is over.
    HWND old = state.active();
    state.setActive(0);
    if (Window* o = u.windows().find(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, (o->style & WS_MINIMIZE) ? 1 : 0));
    }
    if (std::optional<HTASK> task = state.activeTask()) {
        HTASK t = *task;
        state.setActiveTask(std::nullopt);
        TellTask(u, t, FALSE, 0);
    }
    if (state.focus()) SetFocus(0);
}

void LoseFocusAndCapture(User& u, HWND hwnd) {
    FocusState& state = u.focusState();
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    auto within = [&](HWND h) { return h == hwnd || (h && u.windows().isDescendant(*w, h)); };
    if (within(state.capture())) state.releaseCapture();
    if (within(state.focus())) {
        // A child's focus goes to its parent; a top-level window's went with the activation.
        HWND to = w->isChild() ? w->parent : 0;
        if (Window* p = u.windows().find(to); !p || !ShowsOnScreen(u, *p)) to = 0;
        SetFocus(to);
    }
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

HWND SetFocus(HWND hwnd) {
    User* pu = User::tryCurrent();
    if (!pu) return 0;
    User& u = *pu;
    FocusState& state = u.focusState();
    HWND old = state.focus();
    if (hwnd) {
        Window* w = u.windows().find(hwnd);
        if (!w || hwnd == u.desktop()) return 0;
        HWND top = TopLevelOf(u, hwnd);
        if (top != state.active()) {
            ActivateWindow(u, top, WA_ACTIVE);
            if (!u.windows().find(hwnd) || TopLevelOf(u, hwnd) != state.active()) return 0;
            old = state.focus();
        }
    }
    if (old == hwnd) return old;
    if (!CbtAllows(u, HCBT_SETFOCUS, hwnd, MAKELPARAM(old, 0))) return 0;
    old = state.focus();
    state.setFocus(hwnd);
    if (u.windows().find(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    if (state.focus() == hwnd && hwnd && u.windows().find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return u.windows().find(old) ? old : 0;
}

HWND GetFocus() {
    User* u = User::tryCurrent();
    return u ? u->focusState().focus() : 0;
}

HWND SetActiveWindow(HWND hwnd) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    Window* w = u->windows().find(hwnd);
    if (!w || w->isChild() || hwnd == u->desktop()) return 0;
    HWND old = u->focusState().active();
    ActivateWindow(*u, hwnd, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    User* u = User::tryCurrent();
    return u ? u->focusState().active() : 0;
}

HWND GetLastActivePopup(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w) return 0;
    // Only a popup that is still there, still owned by it and shown: else the window itself.
    const Window* p = u->windows().find(w->lastActivePopup);
    return p && p->owner == hwnd && p->visibleFlag() && p->life != WindowLife::Destroying ? p->hwnd : hwnd;
}

HWND SetCapture(HWND hwnd) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    HWND old = u->focusState().capture();
    if (hwnd && !u->windows().find(hwnd)) return 0;
    u->focusState().setCapture(hwnd);
    return old;
}

void ReleaseCapture() {
    if (User* u = User::tryCurrent()) u->focusState().releaseCapture();
}

HWND GetCapture() {
    User* u = User::tryCurrent();
    return u ? u->focusState().capture() : 0;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    User* pu = User::tryCurrent();
    if (!pu) return FALSE;
    User& u = *pu;
    Window* w = u.windows().find(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = w->disabledFlag() ? TRUE : FALSE;
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    if (!enable && (u.focusState().focus() == hwnd || u.focusState().capture() == hwnd)) {
        // What the window was doing with the focus or the mouse ends before it goes dead.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = u.windows().find(hwnd))) return wasDisabled;
    }
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (u.focusState().capture() == hwnd) u.focusState().releaseCapture();
        if (u.focusState().focus() == hwnd ||
            (u.focusState().focus() && u.windows().isDescendant(*w, u.focusState().focus())))
            SetFocus(0);
    }
    if (u.windows().find(hwnd)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    return w && !w->disabledFlag() ? TRUE : FALSE;
}
