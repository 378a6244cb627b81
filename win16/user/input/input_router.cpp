// Input becomes messages when a task retrieves it. The event at the head of the system queue goes to
// the window under the pointer (or the capture window) or, for keys, to the focus window (the active
// window, with WM_SYS* messages, when nothing has the focus). A task that does not own the target
// leaves the event where it is and wakes the owner.
//   pointer: WM_NCHITTEST, then for a press on an inactive window WM_MOUSEACTIVATE and the activation,
//   WM_PARENTNOTIFY for a press in a child, WM_SETCURSOR, the WH_MOUSE hooks, the message itself;
//   keys:    the WH_KEYBOARD hooks (a nonzero answer discards the key), the message itself; Ctrl+Esc
//            is the system's and opens the Task List instead.
#include <cstdlib>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/messages/message_delivery.h"
#include "user/nonclient/sys_command.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

// The window that the pointer is over for input; nullptr when that is a disabled top-level window.
Window* InputWindowAt(User& u, POINT pt) {
    return u.windows().windowAt(u.desktop(), pt, DisabledTopLevel::Blocks);
}

enum class Click : bool { Single, Double };

UINT MouseMessage(InputKind kind, MouseButton button, bool client, Click click) {
    UINT base = client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
    if (kind == InputKind::MouseMove) return client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    base += 3 * static_cast<UINT>(button);
    if (kind == InputKind::ButtonUp) return base + 1;
    return click == Click::Double ? base + 2 : base;
}

WPARAM MouseKeys(const SystemQueue& in) {
    WPARAM mk = 0;
    if (in.keyState(VK_LBUTTON) & 0x80) mk |= MK_LBUTTON;
    if (in.keyState(VK_RBUTTON) & 0x80) mk |= MK_RBUTTON;
    if (in.keyState(VK_MBUTTON) & 0x80) mk |= MK_MBUTTON;
    if (in.keyState(VK_SHIFT) & 0x80) mk |= MK_SHIFT;
    if (in.keyState(VK_CONTROL) & 0x80) mk |= MK_CONTROL;
    return mk;
}

bool IsDoubleClick(User& u, const Window& w, UINT downMessage, const InputEvent& e, bool client) {
    const auto& last = u.lastClick;
    if (last.hwnd != w.hwnd || last.message != downMessage) return false;
    if (e.time - last.time > u.doubleClickTime) return false;
    if (std::abs(e.pt.x - last.pt.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(e.pt.y - last.pt.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return false;
    // Double clicks in the client area only for classes that ask; the frame always gets them.
    return !client || (w.cls->style & CS_DBLCLKS);
}

void NotifyParentsOfClick(User& u, HWND hwnd, UINT message, POINT screen) {
    Window* w = u.windows().find(hwnd);
    if (!w || !w->isChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    // Up the chain of parents while each is itself a child that lets its parent hear of it.
    for (Window& parent : u.windows().upward(w->parent)) {
        HWND p = parent.hwnd;
        SendMessage(p, WM_PARENTNOTIFY, message,
                    MAKELPARAM(screen.x - parent.clientRect.left, screen.y - parent.clientRect.top));
        Window* again = u.windows().find(p);
        if (!again || !again->isChild() || (again->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    }
}

InputTake TakeMouse(User& u, MessageQueue& q, MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    InputEvent e = u.input().front();
    Window* target =
        u.focusState().capture() ? u.windows().find(u.focusState().capture()) : InputWindowAt(u, e.pt);
    if (!target) {
        // A disabled window takes no input.
        u.input().apply(e);
        u.input().pop();
        return InputTake::Discarded;
    }
    HWND hwnd = target->hwnd;
    if (target->task != q.task() && target->task != 0) {
        u.wakeIfWaiting(target->task);
        if (!u.queueOf(target->task)) {
            u.input().pop(); // its task is gone
            return InputTake::Discarded;
        }
        return InputTake::Nothing;
    }
    LRESULT hit = HTCLIENT;
    if (!u.focusState().capture()) {
        hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(e.pt.x, e.pt.y));
        if (!(target = u.windows().find(hwnd))) return InputTake::Discarded;
    }
    bool client = hit == HTCLIENT;
    bool doubleClick = false;
    UINT down = MouseMessage(InputKind::ButtonDown, e.button, client, Click::Single);
    if (e.kind == InputKind::ButtonDown) doubleClick = IsDoubleClick(u, *target, down, e, client);
    UINT message = MouseMessage(e.kind, e.button, client, doubleClick ? Click::Double : Click::Single);
    if ((filter && filter != hwnd) || !InFilter(message, first, last)) return InputTake::Nothing;

    if (remove && e.kind == InputKind::ButtonDown) {
        u.lastClick = doubleClick ? User::Click{} : User::Click{hwnd, down, e.time, e.pt};
        HWND top = TopLevelOf(u, hwnd);
        if (top && top != u.focusState().active() && top != u.desktop()) {
            LRESULT r = SendMessage(hwnd, WM_MOUSEACTIVATE, top, MAKELPARAM(static_cast<WORD>(hit), message));
            if (r != MA_NOACTIVATE) ActivateWindow(u, top, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT) {
                u.input().apply(e);
                u.input().pop();
                return InputTake::Discarded;
            }
        }
        if (client) NotifyParentsOfClick(u, hwnd, message, e.pt);
        if (!u.windows().find(hwnd)) return InputTake::Discarded;
    }
    if (remove && !u.focusState().capture()) {
        SendMessage(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(static_cast<WORD>(hit), message));
        if (!(target = u.windows().find(hwnd))) return InputTake::Discarded;
    }
    // An event being removed leaves the queue before the hooks see it, as a key does: a hook that runs a
    // modal loop (a message box) must not meet the same press again there. Its button state is applied
    // first as well, so the events that loop takes leave the state in the order they happened.
    if (remove) {
        u.input().apply(e);
        u.input().pop();
    }
    WPARAM keys = MouseKeys(u.input());
    if (!remove) {
        // Seen before it is taken: the state it will leave behind.
        WORD bit = e.button == MouseButton::Left    ? MK_LBUTTON
                   : e.button == MouseButton::Right ? MK_RBUTTON
                                                    : MK_MBUTTON;
        if (e.kind == InputKind::ButtonDown) keys |= bit;
        if (e.kind == InputKind::ButtonUp) keys &= ~bit;
    }
    if (u.hooks().any(WH_MOUSE, q.task())) {
        kernel::FarStackFrame frame;
        FarPtr<MOUSEHOOKSTRUCT> record = frame.push(MOUSEHOOKSTRUCT{e.pt, hwnd, static_cast<UINT>(hit), 0});
        if (u.hooks().callFirst(WH_MOUSE, q.task(), remove ? HC_ACTION : HC_NOREMOVE, message,
                                static_cast<LPARAM>(record.value()))) {
            if (!remove) {
                u.input().apply(e);
                u.input().pop();
            }
            return InputTake::Discarded;
        }
        if (!(target = u.windows().find(hwnd))) return InputTake::Discarded;
    }
    WPARAM wParam;
    LPARAM lParam;
    if (client) {
        wParam = keys;
        lParam = MAKELPARAM(e.pt.x - target->clientRect.left, e.pt.y - target->clientRect.top);
    } else {
        wParam = static_cast<WPARAM>(hit);
        lParam = MAKELPARAM(e.pt.x, e.pt.y);
    }
    msg = MSG{hwnd, message, wParam, lParam, e.time, e.pt};
    // A window of no task (the desktop) is served on whoever took its input.
    if (target->task == 0 && q.task() != 0) {
        if (!remove) {
            u.input().apply(e);
            u.input().pop();
        }
        DispatchMessage(&msg);
        return InputTake::Discarded;
    }
    return InputTake::Message;
}

InputTake TakeKey(User& u, MessageQueue& q, MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    InputEvent e = u.input().front();
    if (e.kind == InputKind::KeyDown && e.vk == VK_ESCAPE && (u.input().keyState(VK_CONTROL) & 0x80) &&
        !(u.input().keyState(VK_MENU) & 0x80)) {
        // Ctrl+Esc belongs to the system: no program sees it as a key or a character.
        u.input().apply(e);
        u.input().pop();
        TaskListKey(u);
        return InputTake::Discarded;
    }
    HWND hwnd = u.focusState().focus() ? u.focusState().focus() : u.focusState().active();
    Window* target = u.windows().find(hwnd);
    if (!target || target->disabledFlag()) {
        // Nobody to type to, or a disabled window: the key goes nowhere.
        u.input().apply(e);
        u.input().pop();
        return InputTake::Discarded;
    }
    if (target->task != q.task()) {
        u.wakeIfWaiting(target->task);
        if (!u.queueOf(target->task)) {
            u.input().pop();
            return InputTake::Discarded;
        }
        return InputTake::Nothing;
    }
    bool down = e.kind == InputKind::KeyDown;
    bool alt = (u.input().keyState(VK_MENU) & 0x80) || e.vk == VK_MENU;
    bool ctrl = (u.input().keyState(VK_CONTROL) & 0x80) != 0;
    bool sys = (alt && !ctrl) || e.vk == VK_F10 || !u.focusState().focus();
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    if ((filter && filter != hwnd) || !InFilter(message, first, last)) return InputTake::Nothing;
    DWORD bits = e.repeat;
    bits |= static_cast<DWORD>(e.scan) << 16;
    if (e.extended) bits |= 1ul << 24;
    if (alt && !ctrl) bits |= 1ul << 29;
    if (e.previousDown) bits |= 1ul << 30;
    if (!down) bits |= 1ul << 31;
    LPARAM lParam = static_cast<LPARAM>(bits);
    if (u.hooks().any(WH_KEYBOARD, q.task())) {
        // A key being removed leaves the queue before the hooks see it: a hook that runs a modal loop (a
        // message box) must not meet the same key again there. Its state is applied first as well, or
        // a release that loop takes would be undone afterwards and leave the key down.
        if (remove) {
            u.input().apply(e);
            u.input().pop();
        }
        bool discard =
            u.hooks().callFirst(WH_KEYBOARD, q.task(), remove ? HC_ACTION : HC_NOREMOVE, e.vk, lParam) != 0;
        if (!remove && discard) {
            u.input().apply(e);
            u.input().pop();
        }
        if (discard || !u.windows().find(hwnd)) return InputTake::Discarded;
        if (remove) {
            msg = MSG{hwnd, message, e.vk, lParam, e.time, e.pt};
            return InputTake::Message;
        }
    }
    if (remove) {
        u.input().apply(e);
        u.input().pop();
    }
    msg = MSG{hwnd, message, e.vk, lParam, e.time, e.pt};
    return InputTake::Message;
}

} // namespace

InputTake TakeInput(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove) {
    if (u.input().empty()) return InputTake::Nothing;
    switch (u.input().front().kind) {
    case InputKind::MouseMove:
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: return TakeMouse(u, q, msg, hwnd, first, last, remove);
    case InputKind::KeyDown:
    case InputKind::KeyUp: return TakeKey(u, q, msg, hwnd, first, last, remove);
    }
    return InputTake::Nothing;
}

} // namespace win16::user
