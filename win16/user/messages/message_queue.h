// A task's message queue: posted messages, the quit flag, messages other tasks have sent and wait on,
// and the record of the message being retrieved (GetMessagePos, GetMessageTime).
#pragma once

#include <deque>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

class MessageQueue;

// A message sent from one task to another. It lives on the sender's stack for the length of the send;
// whichever side goes first tells the other.
struct SentMessage {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HTASK sender = 0;
    LRESULT result = 0;
    bool replied = false;
    MessageQueue* receiver = nullptr;     // while queued or served
    struct ServiceFrame* frame = nullptr; // while served

    SentMessage() = default;
    SentMessage(const SentMessage&) = delete;
    SentMessage& operator=(const SentMessage&) = delete;
    ~SentMessage();
};

// The receiver's record of a sent message it is serving; nested sends stack these.
struct ServiceFrame {
    SentMessage* message; // nullptr once the sender has gone
    ServiceFrame* outer;
};

class MessageQueue {
  public:
    static constexpr std::size_t kMaxPosted = 4096;

    explicit MessageQueue(HTASK task) : task_(task) {}
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    HTASK task() const { return task_; }

    // ---- posted messages
    bool post(const MSG& msg);
    std::deque<MSG>& posted() { return posted_; }
    void removeWindow(HWND hwnd);
    void postQuit(INT code) {
        quit_ = true;
        quitCode_ = code;
    }
    bool quitPending() const { return quit_; }
    INT quitCode() const { return quitCode_; }
    void clearQuit() { quit_ = false; }

    // ---- sent messages
    void enqueueSend(SentMessage& sm);
    void dropSend(SentMessage& sm);
    SentMessage* takeSend();
    bool hasSends() const { return !incoming_.empty(); }
    ServiceFrame* serving() const { return serving_; }
    void pushService(ServiceFrame& f) { serving_ = &f; }
    void popService(ServiceFrame& f) { serving_ = f.outer; }
    // The task is going: every sender waiting on it gets 0.
    void abandonSends();

    // ---- the message being retrieved
    MSG& last() { return last_; }
    // Set while the task sleeps in GetMessage or WaitMessage, until User::wakeIfWaiting wakes it.
    bool waiting = false;

  private:
    HTASK task_;
    std::deque<MSG> posted_;
    bool quit_ = false;
    INT quitCode_ = 0;
    std::deque<SentMessage*> incoming_;
    ServiceFrame* serving_ = nullptr;
    MSG last_{};
};

} // namespace win16::user
