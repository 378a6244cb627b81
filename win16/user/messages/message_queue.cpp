#include "user/messages/message_queue.h"

#include <algorithm>

#include "kernel/kernel.h"

namespace win16::user {

SentMessage::~SentMessage() {
    // The sender goes (its task ended) before the receiver has answered.
    if (frame) frame->message = nullptr;
    if (receiver && !frame) receiver->dropSend(*this);
}

MessageQueue::~MessageQueue() {
    abandonSends();
}

bool MessageQueue::post(const MSG& msg) {
    if (posted_.size() >= kMaxPosted) return false;
    posted_.push_back(msg);
    return true;
}

void MessageQueue::removeWindow(HWND hwnd) {
    std::erase_if(posted_, [&](const MSG& m) { return m.hwnd == hwnd; });
}

void MessageQueue::enqueueSend(SentMessage& sm) {
    sm.receiver = this;
    incoming_.push_back(&sm);
}

void MessageQueue::dropSend(SentMessage& sm) {
    std::erase(incoming_, &sm);
    sm.receiver = nullptr;
}

SentMessage* MessageQueue::takeSend() {
    if (incoming_.empty()) return nullptr;
    SentMessage* sm = incoming_.front();
    incoming_.pop_front();
    return sm;
}

void MessageQueue::abandonSends() {
    auto* kernel = kernel::Kernel::tryCurrent();
    auto answer = [&](SentMessage* sm) {
        sm->result = 0;
        sm->replied = true;
        sm->receiver = nullptr;
        sm->frame = nullptr;
        if (kernel) kernel->scheduler().wake(sm->sender);
    };
    for (SentMessage* sm : incoming_)
        answer(sm);
    incoming_.clear();
    for (ServiceFrame* f = serving_; f; f = f->outer) {
        if (f->message && !f->message->replied) answer(f->message);
        f->message = nullptr;
    }
}

} // namespace win16::user
