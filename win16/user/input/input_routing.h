// Where input goes: the system queue's events turned into messages for a task, and the active window,
// focus and capture that decide who gets them.
#pragma once

#include "user/windows/user_layer.h"
#include "win16/user.h"

namespace win16::user {

enum class InputTake { Nothing, Message, Discarded };
// Turns the event at the head of the system queue into a message for the running task.
InputTake TakeInput(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);

void ActivateWindow(User& u, HWND hwnd, WORD how);
// The active window is going away or out of sight: activate the next one that may be.
void ActivateOther(User& u, HWND leaving);
// A window (or one of its children) that had the focus or capture is going out of sight or away.
void LoseFocusAndCapture(User& u, HWND hwnd);
HWND TopLevelOf(User& u, HWND hwnd);

} // namespace win16::user
