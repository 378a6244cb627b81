// Posting and retrieving. Retrieval takes, in order: posted messages, the quit flag, input from the
// system queue, WM_PAINT for a window with an update region, and WM_TIMER for a due timer; messages
// other tasks send are served before any of them.

#include "user/input/input_routing.h"
#include "user/input/keyboard_layout.h"
#include "user/messages/message_delivery.h"
#include "user/nonclient/frame_painter.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"

namespace win16::user {

namespace {

constexpr HWND kBroadcast = 0xFFFF;

bool Matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
    return (hwnd == 0 || m.hwnd == hwnd) && InFilter(m.message, first, last);
}

bool FromQueue(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    bool remove = (flags & PM_REMOVE) != 0;
    auto& posted = q.posted();
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!Matches(*it, hwnd, first, last)) continue;
        msg = *it;
        if (remove) posted.erase(it);
        return true;
    }
    if (q.quitPending()) {
        msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode()), 0, u.clock().now(), u.input().cursor()};
        if (remove) q.clearQuit();
        return true;
    }
    for (;;) {
        InputTake took = TakeInput(u, q, msg, hwnd, first, last, remove);
        if (took == InputTake::Message) return true;
        if (took == InputTake::Nothing) break;
    }
    DWORD now = u.clock().now();
    POINT pt = u.input().cursor();
    if (InFilter(WM_PAINT, first, last)) {
        if (HWND p = PaintDue(u, q.task(), hwnd)) {
            // An internal WM_PAINT comes once.
            if (remove) SetInternalPaint(u, *u.windows().find(p), false);
            PaintMessage paint = PaintMessageFor(u, p);
            msg = MSG{p, paint.message, paint.wParam, 0, now, pt};
            return true;
        }
    }
    if (InFilter(WM_TIMER, first, last)) {
        if (Timer* t = u.timers().due(q.task(), hwnd, now)) {
            msg = MSG{t->hwnd,
                      WM_TIMER,
                      static_cast<WPARAM>(t->id),
                      static_cast<LPARAM>(u.procs().valueOf(t->proc)),
                      now,
                      pt};
            if (remove) u.timers().restart(*t, now);
            return true;
        }
    }
    return false;
}

} // namespace

bool InFilter(UINT message, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool RetrieveMessage(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    if (!FromQueue(u, q, msg, hwnd, first, last, flags)) return false;
    Hook* hook = (flags & PM_REMOVE) ? u.hooks().first(WH_GETMESSAGE, q.task()) : nullptr;
    if (hook) {
        kernel::FarStackFrame frame(u.kernel().stack());
        FarPtr<MSG> record = frame.push(msg);
        u.hooks().call(*hook, HC_ACTION, 0, static_cast<LPARAM>(record.value()));
        msg = frame.read(record);
    }
    q.last() = msg;
    return true;
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    User* u = User::tryCurrent();
    if (!u) return FALSE;
    if (hwnd == kBroadcast) {
        for (HWND h : std::vector<HWND>(u->windows().find(u->desktop())->children))
            PostMessage(h, message, wParam, lParam);
        return TRUE;
    }
    HTASK task;
    if (hwnd == 0) {
        task = u->currentTask();
    } else {
        Window* w = u->windows().find(hwnd);
        if (!w) return FALSE;
        task = w->task;
    }
    MessageQueue* q = u->queueOf(task);
    if (!q || !q->post(MSG{hwnd, message, wParam, lParam, u->clock().now(), u->input().cursor()}))
        return FALSE;
    u->wakeIfWaiting(task);
    return TRUE;
}

BOOL PostAppMessage(HTASK htask, UINT message, WPARAM wParam, LPARAM lParam) {
    User* u = User::tryCurrent();
    if (!u || !u->scheduler().isTask(htask)) return FALSE;
    MessageQueue* q = u->queueOf(htask);
    if (!q || !q->post(MSG{0, message, wParam, lParam, u->clock().now(), u->input().cursor()})) return FALSE;
    u->wakeIfWaiting(htask);
    return TRUE;
}

void PostQuitMessage(INT exitCode) {
    if (User* u = User::tryCurrent()) u->currentQueue().postQuit(exitCode);
}

BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT first, UINT last) {
    User* u = User::tryCurrent();
    if (!u || !lpmsg) return FALSE;
    MessageQueue& q = u->currentQueue();
    for (;;) {
        ServeSentMessages(*u, q);
        MSG m;
        if (RetrieveMessage(*u, q, m, hwnd, first, last, PM_REMOVE)) {
            *lpmsg = m;
            return m.message != WM_QUIT;
        }
        if (q.task() == 0 && u->scheduler().idle()) {
            // The host has nothing to wait for once every task sleeps.
            *lpmsg = MSG{};
            return FALSE;
        }
        q.waiting = true;
        u->scheduler().sleep();
        q.waiting = false;
    }
}

BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT first, UINT last, UINT flags) {
    User* u = User::tryCurrent();
    if (!u || !lpmsg) return FALSE;
    MessageQueue& q = u->currentQueue();
    ServeSentMessages(*u, q);
    MSG m;
    if (RetrieveMessage(*u, q, m, hwnd, first, last, flags)) {
        *lpmsg = m;
        return TRUE;
    }
    if (flags & PM_NOYIELD) return FALSE;
    u->scheduler().yield();
    ServeSentMessages(*u, q);
    if (RetrieveMessage(*u, q, m, hwnd, first, last, flags)) {
        *lpmsg = m;
        return TRUE;
    }
    return FALSE;
}

void WaitMessage() {
    User* u = User::tryCurrent();
    if (!u) return;
    MessageQueue& q = u->currentQueue();
    ServeSentMessages(*u, q);
    MSG m;
    if (RetrieveMessage(*u, q, m, 0, 0, 0, PM_NOREMOVE)) return;
    if (q.task() == 0 && u->scheduler().idle()) return;
    q.waiting = true;
    u->scheduler().sleep();
    q.waiting = false;
    ServeSentMessages(*u, q);
}

BOOL TranslateMessage(const MSG* lpmsg) {
    if (!lpmsg || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN)) return FALSE;
    int ch = KeyCharacter(static_cast<BYTE>(lpmsg->wParam), KeyShift::now());
    if (ch == 0) return FALSE;
    UINT message = lpmsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    return PostMessage(lpmsg->hwnd, message, static_cast<WPARAM>(ch & 0xFF), lpmsg->lParam);
}

LONG DispatchMessage(const MSG* lpmsg) {
    User* u = User::tryCurrent();
    if (!u || !lpmsg) return 0;
    if (lpmsg->message == WM_TIMER && lpmsg->lParam != 0) {
        if (auto proc = u->procs().procOf<TIMERPROC>(static_cast<DWORD>(lpmsg->lParam))) {
            proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, u->clock().now());
            return 0;
        }
    }
    Window* w = u->windows().find(lpmsg->hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

DWORD GetMessagePos() {
    User* u = User::tryCurrent();
    if (!u) return 0;
    POINT pt = u->currentQueue().last().pt;
    return MAKELONG(pt.x, pt.y);
}

LONG GetMessageTime() {
    User* u = User::tryCurrent();
    return u ? static_cast<LONG>(u->currentQueue().last().time) : 0;
}

DWORD GetQueueStatus(UINT flags) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    MessageQueue& q = u->currentQueue();
    UINT status = 0;
    if (!q.posted().empty() || q.quitPending()) status |= QS_POSTMESSAGE;
    if (q.hasSends()) status |= QS_SENDMESSAGE;
    if (PaintDue(*u, q.task(), 0)) status |= QS_PAINT;
    if (u->timers().due(q.task(), 0, u->clock().now())) status |= QS_TIMER;
    if (!u->input().empty()) {
        auto kind = u->input().front().kind;
        status |= kind == InputKind::MouseMove                               ? QS_MOUSEMOVE
                  : (kind == InputKind::KeyDown || kind == InputKind::KeyUp) ? QS_KEY
                                                                             : QS_MOUSEBUTTON;
    }
    status &= flags;
    return MAKELONG(status, status);
}

BOOL GetInputState() {
    User* u = User::tryCurrent();
    return u && !u->input().empty() ? TRUE : FALSE;
}
