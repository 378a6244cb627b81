// SendMessage within a task and across tasks. A send to another task's window queues the message with
// the receiver and switches to it; the sender then waits, serving whatever is sent to it meanwhile, so
// sends nest both ways. A send to a window of no task (the desktop) runs on the sender.
#include "user/messages/message_delivery.h"
#include "win16/constants.h"

namespace win16::user {

namespace {

constexpr HWND kBroadcast = 0xFFFF;

LRESULT SendAcross(User& u, Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    HTASK receiver = w.task;
    MessageQueue* rq = u.queueOf(receiver);
    if (!rq) return 0;
    HTASK self = u.currentTask();
    SentMessage sm;
    sm.hwnd = w.hwnd;
    sm.message = message;
    sm.wParam = wParam;
    sm.lParam = lParam;
    sm.sender = self;
    rq->enqueueSend(sm);
    MessageQueue& mine = u.currentQueue();
    auto& scheduler = u.scheduler();
    scheduler.switchTo(receiver, kernel::AfterSwitch::Sleep);
    while (!sm.replied) {
        ServeSentMessages(u, mine);
        if (sm.replied || !scheduler.isTask(receiver)) break;
        scheduler.sleep();
        // The host has nobody to wake it once every task sleeps: a receiver that never answers.
        if (self == 0 && !sm.replied && scheduler.idle() && !mine.hasSends()) break;
    }
    return sm.replied ? sm.result : 0;
}

struct Service {
    User& u;
    MessageQueue& q;
    ServiceFrame frame;
    Service(User& user, MessageQueue& queue, SentMessage& sm)
        : u(user), q(queue), frame{&sm, queue.serving()} {
        sm.frame = &frame;
        q.pushService(frame);
    }
    // True when this call answered the sender (not an earlier ReplyMessage).
    bool reply(LRESULT result) {
        SentMessage* sm = frame.message;
        if (!sm || sm->replied) return false;
        sm->result = result;
        sm->replied = true;
        u.scheduler().wake(sm->sender);
        return true;
    }
    // Also when the receiver unwinds: the sender gets 0 rather than waiting for ever.
    ~Service() {
        q.popService(frame);
        reply(0);
        if (SentMessage* sm = frame.message) {
            sm->frame = nullptr;
            sm->receiver = nullptr;
        }
    }
};

} // namespace

LRESULT DeliverSent(User& u, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, SentBy by) {
    if (Hook* hook = u.hooks().first(WH_CALLWNDPROC, u.currentTask())) {
        kernel::FarStackFrame frame(u.kernel().stack());
        FarPtr<CWPSTRUCT> record = frame.push(CWPSTRUCT{lParam, wParam, message, hwnd});
        // The hook's wParam is nonzero for a message the running task sent itself.
        u.hooks().call(*hook, HC_ACTION, by == SentBy::ThisTask ? 1 : 0, static_cast<LPARAM>(record.value()));
        // A hook may change the message before the window sees it.
        CWPSTRUCT seen = frame.read(record);
        message = seen.message;
        wParam = seen.wParam;
        lParam = seen.lParam;
    }
    Window* w = u.windows().find(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

// As on Windows 3.1, the answer of a send from another task goes straight back to the sender: the
// receiver carries on (its own queue, its painting) only when its turn comes again, so a burst of sends
// from a busy task does not make the receiver run its loop after each one.
void ServeSentMessages(User& u, MessageQueue& q) {
    while (SentMessage* sm = q.takeSend()) {
        HTASK sender = sm->sender;
        bool answered;
        {
            Service service(u, q, *sm);
            LRESULT result = DeliverSent(u, sm->hwnd, sm->message, sm->wParam, sm->lParam, SentBy::OtherTask);
            answered = service.reply(result);
        }
        if (answered && sender != u.currentTask())
            u.scheduler().switchTo(sender, kernel::AfterSwitch::StayReady);
    }
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    if (hwnd == kBroadcast) {
        for (HWND h : std::vector<HWND>(u->windows().find(u->desktop())->children))
            SendMessage(h, message, wParam, lParam);
        return 0;
    }
    Window* w = u->windows().find(hwnd);
    if (!w) return 0;
    if (w->task == 0 || w->task == u->currentTask())
        return DeliverSent(*u, hwnd, message, wParam, lParam, SentBy::ThisTask);
    return SendAcross(*u, *w, message, wParam, lParam);
}

BOOL InSendMessage() {
    User* u = User::tryCurrent();
    return u && u->currentQueue().serving() ? TRUE : FALSE;
}

void ReplyMessage(LRESULT result) {
    User* u = User::tryCurrent();
    if (!u) return;
    ServiceFrame* f = u->currentQueue().serving();
    if (!f || !f->message || f->message->replied) return;
    SentMessage* sm = f->message;
    sm->result = result;
    sm->replied = true;
    HTASK sender = sm->sender;
    u->scheduler().wake(sender);
    // The sender goes on at once; this task carries on when its turn comes.
    u->scheduler().switchTo(sender, win16::kernel::AfterSwitch::StayReady);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT CallWindowProc(LONG proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    return CallWindowProc(u->procs().procOf<WNDPROC>(static_cast<DWORD>(proc)), hwnd, message, wParam,
                          lParam);
}
