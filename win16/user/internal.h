// The window manager's own entry points, shared by the files of this layer.
#pragma once

#include "gdi/region.h"
#include "user/user_layer.h"
#include "win16/user.h"

namespace win16::user {

// ---- messages (send_message.cpp, message_loop.cpp)
// Calls the window procedure on the running task after the WH_CALLWNDPROC hooks.
LRESULT DeliverSent(User& u, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Serves the messages other tasks have sent to the running task and wait on.
void ServeSentMessages(User& u, MessageQueue& q);
// One look at the queue for a message that matches; hooks and input routing included.
bool RetrieveMessage(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, UINT flags);
bool InFilter(UINT message, UINT first, UINT last);

// ---- input (input_router.cpp)
enum class InputTake { Nothing, Message, Discarded };
// Turns the event at the head of the system queue into a message for the running task.
InputTake TakeInput(User& u, MessageQueue& q, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);

// ---- activation and focus (focus.cpp)
void ActivateWindow(User& u, HWND hwnd, WORD how);
// The active window is going away or out of sight: activate the next one that may be.
void ActivateOther(User& u, HWND leaving);
// A window (or one of its children) that had the focus or capture is going out of sight or away.
void LoseFocusAndCapture(User& u, HWND hwnd);
HWND TopLevelOf(User& u, HWND hwnd);

// ---- placing windows (window_pos.cpp)
BOOL PlaceWindow(User& u, HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags);
// Screen position of the client area that hwnd's coordinates are relative to (its parent's).
POINT ParentOrigin(User& u, const Window& w);
RECT ToParent(User& u, const Window& w, const RECT& screen);
// Visible, and every parent visible too.
bool ShowsOnScreen(User& u, const Window& w);
void SendSizeAndMove(User& u, HWND hwnd, bool size = true, bool move = true);
// A visible sibling above the window overlaps it.
bool CoveredBySibling(User& u, const Window& w);
// Puts the window at the top of its band where nothing visible changes, so without messages.
void RaiseQuietly(User& u, Window& w);

// ---- painting (paint.cpp)
// Adds area (client coordinates; nullptr: the whole client) to the update region.
void InvalidateClient(User& u, Window& w, const gdi::Region* area, bool erase, bool withChildren);
// Adds area (window coordinates; nullptr: all of it) to the part of the frame the next WM_NCPAINT
// repaints.
void InvalidateFrame(Window& w, const gdi::Region* area);
// Something uncovered or changed this part of the screen: every window under it repaints its share.
void InvalidateScreen(User& u, const gdi::Box& box, HWND except);
// A window of task (matching filter, 0: any) whose WM_PAINT is due.
HWND PaintDue(User& u, HTASK task, HWND filter);
void ForgetPaint(User& u, Window& w);
// Sends the WM_NCPAINT and WM_ERASEBKGND a window has pending, now rather than at its WM_PAINT.
void PaintFrameAndBackground(User& u, HWND hwnd);
void ScreenChanged(User& u);

// ---- the non-client area (nonclient.cpp, hit_test.cpp)
RECT DefaultClientRect(User& u, const Window& w, const RECT& windowRect);
LRESULT DefaultHitTest(User& u, const Window& w, POINT pt);
LRESULT DefNonClientProc(User& u, Window& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
bool HasMenu(const Window& w);

// ---- system-wide changes (system_notices.cpp)
// SetSysColors changed colours: every top-level window hears of it, then everything repaints.
void SysColorsChanged(User& u);
// The global heap spends too long compacting: every top-level window hears of it.
void CompactingTooLong(User& u, WORD share);

} // namespace win16::user
