// The system queue: raw pointer and key events from the screen backend (or a test) in arrival order.
// They become messages only when a task retrieves them; the event at the head blocks the ones behind
// it until the task that owns its target takes it, as on Windows 3.1.
#pragma once

#include <array>
#include <deque>

#include "win16/types.h"

namespace win16::user {

enum class MouseButton : BYTE { Left, Right, Middle };
enum class InputKind : BYTE { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp };

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    POINT pt{}; // screen position of the pointer
    MouseButton button = MouseButton::Left;
    BYTE vk = 0;
    BYTE scan = 0;
    bool extended = false;
    WORD repeat = 1;
    bool previousDown = false; // a key held down already: an auto-repeat
    DWORD time = 0;
};

class SystemQueue {
  public:
    static constexpr std::size_t kMaxEvents = 1024;

    // What the backend says happened; the async key and button state changes at once.
    bool postMouseMove(INT x, INT y, DWORD time);
    bool postButton(MouseButton button, bool down, DWORD time);
    bool postKey(BYTE vk, BYTE scan, bool down, bool extended, DWORD time);

    bool empty() const { return events_.empty(); }
    InputEvent& front() { return events_.front(); }
    void pop() { events_.pop_front(); }
    std::size_t size() const { return events_.size(); }

    POINT cursor() const { return cursor_; }
    void setCursor(POINT pt) { cursor_ = pt; }

    // Key state as seen by the task retrieving messages (GetKeyState) and as it is now (async).
    BYTE keyState(BYTE vk) const { return keys_[vk]; }
    void setKeyState(BYTE vk, BYTE state) { keys_[vk] = state; }
    std::array<BYTE, 256>& keys() { return keys_; }
    bool asyncDown(BYTE vk) const { return (async_[vk] & 0x80) != 0; }
    bool asyncPressedSinceLast(BYTE vk) {
        bool pressed = (async_[vk] & 0x01) != 0;
        async_[vk] &= 0x80;
        return pressed;
    }
    // Updates the retrieval key state for an event being turned into a message.
    void apply(const InputEvent& e);

  private:
    bool push(const InputEvent& e);
    std::deque<InputEvent> events_;
    POINT cursor_{};
    std::array<BYTE, 256> keys_{};
    std::array<BYTE, 256> async_{};
};

BYTE ButtonVirtualKey(MouseButton b);

} // namespace win16::user
