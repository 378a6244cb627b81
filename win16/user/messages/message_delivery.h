// How a message reaches a window procedure: sent across tasks, or retrieved from a queue with hooks and
// input routing on the way. Shared by the core's files; the public face is SendMessage/GetMessage.
#pragma once

#include "user/windows/user_layer.h"
#include "win16/user.h"

namespace win16::user {

// Who sent a message the running task delivers: itself, or another task that waits for the answer.
enum class SentBy : BYTE { ThisTask, OtherTask };
// Calls the window procedure on the running task after the WH_CALLWNDPROC hooks.
LRESULT DeliverSent(User& u, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, SentBy by);
// Serves the messages other tasks have sent to the running task and wait on.
void ServeSentMessages(User& u, MessageQueue& q);
// One look at the queue for a message that matches; hooks and input routing included.
bool RetrieveMessage(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, UINT flags);
bool InFilter(UINT message, UINT first, UINT last);

} // namespace win16::user
