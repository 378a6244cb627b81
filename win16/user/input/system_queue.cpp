#include "user/input/system_queue.h"

#include "win16/constants.h"

namespace win16::user {

BYTE ButtonVirtualKey(MouseButton b) {
    switch (b) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

bool SystemQueue::push(const InputEvent& e) {
    if (events_.size() >= kMaxEvents) return false;
    events_.push_back(e);
    return true;
}

bool SystemQueue::postMouseMove(INT x, INT y, DWORD time) {
    cursor_ = POINT{x, y};
    // Moves not yet taken merge into one, as the hardware queue keeps only the newest position.
    if (!events_.empty() && events_.back().kind == InputKind::MouseMove) {
        events_.back().pt = cursor_;
        events_.back().time = time;
        return true;
    }
    InputEvent e;
    e.kind = InputKind::MouseMove;
    e.pt = cursor_;
    e.time = time;
    return push(e);
}

bool SystemQueue::postButton(MouseButton button, bool down, DWORD time) {
    InputEvent e;
    e.kind = down ? InputKind::ButtonDown : InputKind::ButtonUp;
    e.pt = cursor_;
    e.button = button;
    e.time = time;
    BYTE vk = ButtonVirtualKey(button);
    async_[vk] = down ? static_cast<BYTE>(0x81) : static_cast<BYTE>(async_[vk] & 0x01);
    return push(e);
}

bool SystemQueue::postKey(BYTE vk, BYTE scan, bool down, bool extended, DWORD time) {
    bool wasDown = (async_[vk] & 0x80) != 0;
    // An auto-repeat the task has not taken yet only raises the repeat count.
    if (down && wasDown && !events_.empty()) {
        InputEvent& last = events_.back();
        if (last.kind == InputKind::KeyDown && last.vk == vk && last.previousDown && last.repeat < 0xFFFF) {
            ++last.repeat;
            return true;
        }
    }
    InputEvent e;
    e.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    e.pt = cursor_;
    e.vk = vk;
    e.scan = scan;
    e.extended = extended;
    e.previousDown = down ? wasDown : true;
    e.time = time;
    async_[vk] = down ? static_cast<BYTE>(0x81) : static_cast<BYTE>(async_[vk] & 0x01);
    return push(e);
}

void SystemQueue::apply(const InputEvent& e) {
    BYTE vk = 0;
    bool down = false;
    switch (e.kind) {
    case InputKind::MouseMove: return;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
        vk = ButtonVirtualKey(e.button);
        down = e.kind == InputKind::ButtonDown;
        break;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
        vk = e.vk;
        down = e.kind == InputKind::KeyDown;
        break;
    }
    BYTE& s = keys_[vk];
    if (down && !(s & 0x80)) s ^= 0x01; // toggle on each press
    s = down ? static_cast<BYTE>(s | 0x80) : static_cast<BYTE>(s & 0x01);
    // The left and right variants all report as the generic keys on this system.
}

} // namespace win16::user
