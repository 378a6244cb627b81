// The user layer's state: windows, classes, queues, hooks, timers, the system queue, focus and the clock.
// The System owns one and installs it (a test fixture may install its own); the API functions reach it
// through current().
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kernel/kernel.h"
#include "user/input/focus_state.h"
#include "user/input/system_queue.h"
#include "user/messages/clock.h"
#include "user/messages/hooks.h"
#include "user/messages/message_queue.h"
#include "user/messages/registered_messages.h"
#include "user/messages/timers.h"
#include "user/windows/power_management.h"
#include "user/windows/proc_table.h"
#include "user/windows/session_end.h"
#include "user/windows/system_parameters.h"
#include "user/windows/window_class.h"
#include "user/windows/window_surfaces_impl.h"
#include "user/windows/window_table.h"
#include "user/windows/gdi_notices.h"

namespace win16::user {

struct FrameLayout;

// Where the layers above plug in: menus, the frame painter, message boxes, the frame's scroll bars.
// Every member may be empty.
struct UserSeams {
    // Loads a class menu for a new top-level window; 0 when there is none.
    std::function<HMENU(HINSTANCE instance, const std::string& menuName)> loadMenu;
    std::function<void(HMENU menu)> destroyMenu;
    // How many rows a window's menu bar takes at a width; unset: one.
    std::function<INT(HMENU menu, INT width)> menuBarRows;
    // Paints the WS_VSCROLL/WS_HSCROLL bars the frame laid out (the controls keep their numbers and
    // look); unset: the frame leaves them blank.
    std::function<void(HDC dc, const Window& w, const FrameLayout& f)> paintScrollBars;
    // SC_VSCROLL / SC_HSCROLL: follows a press on a frame scroll bar at `pt` (screen coordinates).
    std::function<void(HWND hwnd, bool vertical, POINT pt)> trackScrollBar;
    // ScrollWindow: runs `scroll` with hwnd's caret hidden, then moves the caret by (dx, dy) if it lies in
    // `area` (client coordinates) and shows it again. Unset: `scroll` alone.
    std::function<void(HWND hwnd, const RECT& area, POINT by, const std::function<void()>& scroll)>
        scrollCaret;
    // Told as DestroyWindow begins sending the destruction messages, while the window still answers
    // others: the clipboard asks its owner for the data it left to render.
    std::function<void(HWND hwnd)> windowDestroying;
};

class User {
  public:
    // Installs itself as the current user layer, creates the desktop window and, when a GDI layer is
    // installed, tells it where windows are. Destroying it puts back the one it replaced.
    explicit User(kernel::Kernel& kernel, ClockMode clock = ClockMode::Virtual);
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // The installed user layer; throws std::logic_error when there is none.
    static User& current() {
        if (!current_) noUser();
        return *current_;
    }
    static User* tryCurrent() { return current_; }

    kernel::Kernel& kernel() { return kernel_; }
    kernel::Scheduler& scheduler() { return kernel_.scheduler(); }
    HTASK currentTask() const { return kernel_.scheduler().current(); }

    Clock& clock() { return clock_; }
    ClassTable& classes() { return classes_; }
    WindowTable& windows() { return windows_; }
    HookTable& hooks() { return hooks_; }
    TimerTable& timers() { return timers_; }
    SystemQueue& input() { return input_; }
    ProcTable& procs() { return procs_; }
    UserSeams& seams() { return seams_; }
    RegisteredMessages& registeredMessages() { return registeredMessages_; }
    SessionEnd& sessionEnd() { return sessionEnd_; }
    PowerManagement& power() { return power_; }

    // The queue of a task (0: the host's own); nullptr for a task that does not exist.
    MessageQueue* queueOf(HTASK task);
    MessageQueue& currentQueue();
    // Drops a task's queue with whatever waits in it (as the task ends).
    void releaseQueue(kernel::Task& task);

    // ---- driving the system from the host (sessions and tests)
    // Moves the virtual clock and wakes the tasks whose timers fell due.
    void advanceClock(DWORD ms);
    // Wakes the tasks whose timers are due now (a real-time session calls it as time passes).
    void wakeDueTimers();
    // Raw input from the screen backend; wakes the tasks that wait for messages.
    void postMouseMove(INT x, INT y);
    void postButton(MouseButton button, bool down);
    void postKey(BYTE vk, BYTE scan, bool down, bool extended = false);
    // Wakes every task that waits in GetMessage or WaitMessage.
    void wakeWaiting();
    // Something the task (0: the host) may retrieve has come: wakes it if it waits in GetMessage or
    // WaitMessage.
    void wakeIfWaiting(HTASK task);

    // ---- window state that spans windows
    HWND desktop() const { return desktop_; }
    FocusState& focusState() { return focus_; }
    HWND updateLocked = 0; // LockWindowUpdate's: nothing draws in it or its children
    HCURSOR cursor = 0;
    INT cursorShowCount = 0;
    UINT doubleClickTime = 500;
    // What SystemParametersInfo changes that USER keeps.
    SystemParameters& parameters() { return parameters_; }
    // The last button press, for double clicks.
    struct Click {
        HWND hwnd = 0;
        UINT message = 0;
        DWORD time = 0;
        POINT pt{};
    } lastClick;
    // Windows with a WM_PAINT due, so that retrieval looks for one only when there is one.
    int paintWindows = 0;
    // Window positions given to CW_USEDEFAULT windows step down the screen.
    int defaultPositions = 0;
    INT screenWidth() const { return screenWidth_; }
    INT screenHeight() const { return screenHeight_; }

    // Told just before a window's handle is freed, when it may soon name another window, so that what
    // other parts keep per window goes with it.
    using WindowFreedHandler = std::function<void(HWND hwnd)>;
    unsigned addWindowFreedHandler(WindowFreedHandler handler);
    void removeWindowFreedHandler(unsigned id);
    void notifyWindowFreed(HWND hwnd);

  private:
    void onTaskExit(kernel::Task& task);
    [[noreturn]] static void noUser();

    kernel::Kernel& kernel_;
    User* previous_;
    Clock clock_;
    ClassTable classes_;
    WindowTable windows_;
    HookTable hooks_;
    TimerTable timers_;
    SystemQueue input_;
    FocusState focus_;
    SystemParameters parameters_;
    ProcTable procs_;
    UserSeams seams_;
    RegisteredMessages registeredMessages_;
    SessionEnd sessionEnd_;
    PowerManagement power_;
    MessageQueue hostQueue_{0};
    kernel::Scheduler::SlotId queueSlot_;
    kernel::Scheduler::ExitHandlerId exitHandler_;
    unsigned unloadHandler_;
    unsigned codeInUse_ = 0;
    std::vector<std::pair<unsigned, WindowFreedHandler>> windowFreedHandlers_;
    unsigned nextWindowFreedHandler_ = 1;
    WindowSurfacesImpl surfaces_;
    GdiNotices gdiNotices_{*this};
    HWND desktop_ = 0;
    INT screenWidth_ = 640;
    INT screenHeight_ = 480;

    static User* current_;
};

} // namespace win16::user
