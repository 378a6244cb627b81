#include "user/windows/user_layer.h"

#include <optional>
#include <stdexcept>

#include "gdi/gdi_layer.h"
#include "user/nonclient/sys_command.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {

User* User::current_ = nullptr;

void User::noUser() {
    throw std::logic_error("no user layer installed");
}

namespace {

LRESULT DesktopWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A double click on the bare desktop opens the Task List.
    if (message == WM_LBUTTONDBLCLK) {
        OpenTaskList();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

User::User(kernel::Kernel& kernel, ClockMode clock)
    : kernel_(kernel), previous_(current_), clock_(clock), surfaces_(windows_, updateLocked) {
    current_ = this;
    queueSlot_ = scheduler().allocateSlot();
    exitHandler_ = scheduler().addExitHandler([this](kernel::Task& task) { onTaskExit(task); });
    // A library's hooks and classes go with its code.
    unloadHandler_ =
        kernel.modules().addUnloadHandler([this](const kernel::Module& module, HINSTANCE instance) {
            for (HANDLE h : {static_cast<HANDLE>(instance), static_cast<HANDLE>(module.handle)}) {
                if (!h) continue;
                hooks_.removeInstance(h);
                classes_.removeInstance(h);
            }
            // Also the hooks set with another instance handle whose procedure lies in that code.
            HANDLE code = instance ? static_cast<HANDLE>(instance) : module.handle;
            hooks_.removeCode([&](const void* proc) { return kernel_.modules().holdsCode(code, proc); });
        });
    codeInUse_ = kernel.modules().addCodeInUseCheck(
        [this](const kernel::ModuleTable::CodeTest& inCode) { return hooks_.codeInUse(inCode); });
    if (auto* gdi = gdi::Gdi::tryCurrent()) {
        screenWidth_ = static_cast<INT>(gdi->screen().width());
        screenHeight_ = static_cast<INT>(gdi->screen().height());
    }

    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = DesktopWndProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BACKGROUND + 1);
    wc.lpszClassName = "#32769";
    classes_.add(wc);
    Window* d = windows_.create();
    d->cls = classes_.find("#32769", 0);
    d->cls->windows++;
    d->proc = DesktopWndProc;
    d->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    d->windowRect = d->clientRect = RECT{0, 0, screenWidth_, screenHeight_};
    d->life = WindowLife::Alive;
    desktop_ = d->hwnd;
    input_.setCursor(POINT{static_cast<INT>(screenWidth_ / 2), static_cast<INT>(screenHeight_ / 2)});

    if (auto* gdi = gdi::Gdi::tryCurrent()) {
        gdi->setWindowSurfaces(&surfaces_);
        gdi->setSystemNotices(&gdiNotices_);
    }
    kernel.globalHeap().setCompactingNotice([this] { return clock_.now(); },
                                            [this](WORD share) { CompactingTooLong(*this, share); });
    scheduler().setSystemErrorNotice([this](WORD when) { SystemErrorUnshown(*this, when); });
}

unsigned User::addWindowFreedHandler(WindowFreedHandler handler) {
    windowFreedHandlers_.emplace_back(nextWindowFreedHandler_, std::move(handler));
    return nextWindowFreedHandler_++;
}

void User::removeWindowFreedHandler(unsigned id) {
    std::erase_if(windowFreedHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void User::notifyWindowFreed(HWND hwnd) {
    // The handle may soon name another window, which must not inherit the lock.
    if (updateLocked == hwnd) updateLocked = 0;
    // A copy: a handler may remove itself.
    auto handlers = windowFreedHandlers_;
    for (const auto& entry : handlers)
        entry.second(hwnd);
}

User::~User() {
    if (auto* gdi = gdi::Gdi::tryCurrent(); gdi && gdi->windowSurfaces() == &surfaces_)
        gdi->setWindowSurfaces(nullptr);
    kernel_.globalHeap().setCompactingNotice({}, {});
    scheduler().setSystemErrorNotice(nullptr);
    if (auto* gdi = gdi::Gdi::tryCurrent(); gdi && gdi->systemNotices() == &gdiNotices_)
        gdi->setSystemNotices(nullptr);
    scheduler().removeExitHandler(exitHandler_);
    kernel_.modules().removeUnloadHandler(unloadHandler_);
    kernel_.modules().removeCodeInUseCheck(codeInUse_);
    for (HTASK t : scheduler().tasks()) {
        if (auto* task = scheduler().find(t)) {
            delete static_cast<MessageQueue*>(scheduler().slot(*task, queueSlot_));
            scheduler().slot(*task, queueSlot_) = nullptr;
        }
    }
    current_ = previous_;
}

MessageQueue* User::queueOf(HTASK task) {
    if (task == 0) return &hostQueue_;
    kernel::Task* t = scheduler().find(task);
    if (!t || t->state() == kernel::TaskState::Ending) return nullptr;
    void*& slot = scheduler().slot(*t, queueSlot_);
    if (!slot) slot = new MessageQueue(task);
    return static_cast<MessageQueue*>(slot);
}

MessageQueue& User::currentQueue() {
    kernel::Task* t = scheduler().currentTask();
    if (!t) return hostQueue_;
    void*& slot = scheduler().slot(*t, queueSlot_);
    if (!slot) slot = new MessageQueue(t->handle());
    return *static_cast<MessageQueue*>(slot);
}

void User::onTaskExit(kernel::Task& task) {
    HTASK t = task.handle();
    std::optional<GeneralProtectionFault> fault;
    // Its windows go with their messages: the top of each of its subtrees.
    for (bool found = true; found;) {
        found = false;
        for (HWND h : windows_.descendants(*windows_.find(desktop_))) {
            Window* w = windows_.find(h);
            if (!w || w->task != t || w->life == WindowLife::Destroying) continue;
            Window* parent = windows_.find(w->parent);
            if (parent && parent->task == t && parent->hwnd != desktop_) continue;
            try {
                DestroyWindow(h);
            } catch (const GeneralProtectionFault& f) {
                if (!fault) fault = f;
            }
            found = true;
            break;
        }
    }
    // A window whose code faulted on the way out was left half destroyed.
    for (bool found = true; found;) {
        found = false;
        for (HWND h : windows_.descendants(*windows_.find(desktop_))) {
            Window* w = windows_.find(h);
            if (!w || w->task != t) continue;
            Window* parent = windows_.find(w->parent);
            if (parent && parent->task == t && parent->hwnd != desktop_) continue;
            FreeWithoutMessages(*this, h);
            found = true;
            break;
        }
    }
    timers_.removeTask(t);
    hooks_.removeTask(t, [this](HINSTANCE instance) {
        const kernel::Module* m = kernel_.modules().module(instance);
        return m && m->kind == ModuleKind::Library;
    });
    focus_.taskGone(t);
    releaseQueue(task);
    // The kernel reports it, now that nothing of the task's is left to release.
    if (fault) throw *fault;
}

void User::releaseQueue(kernel::Task& task) {
    void*& slot = scheduler().slot(task, queueSlot_);
    delete static_cast<MessageQueue*>(slot);
    slot = nullptr;
}

void User::advanceClock(DWORD ms) {
    clock_.advance(ms);
    wakeDueTimers();
}

void User::wakeDueTimers() {
    for (HTASK t : timers_.dueTasks(clock_.now()))
        scheduler().wake(t);
}

void User::wakeWaiting() {
    for (HTASK t : scheduler().tasks())
        wakeIfWaiting(t);
    wakeIfWaiting(0);
}

void User::wakeIfWaiting(HTASK task) {
    MessageQueue* q = queueOf(task);
    if (!q || !q->waiting) return;
    // One wake is enough: the task looks at everything that came before it waits again.
    q->waiting = false;
    scheduler().wake(task);
}

void User::postMouseMove(INT x, INT y) {
    x = std::clamp<INT>(x, 0, static_cast<INT>(screenWidth_ - 1));
    y = std::clamp<INT>(y, 0, static_cast<INT>(screenHeight_ - 1));
    if (input_.postMouseMove(x, y, clock_.now())) wakeWaiting();
}

void User::postButton(MouseButton button, bool down) {
    // Swapped buttons turn the physical left button into the logical right one, and back.
    if (GetSystemMetrics(SM_SWAPBUTTON) && button != MouseButton::Middle)
        button = button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
    if (input_.postButton(button, down, clock_.now())) wakeWaiting();
}

void User::postKey(BYTE vk, BYTE scan, bool down, bool extended) {
    if (input_.postKey(vk, scan, down, extended, clock_.now())) wakeWaiting();
}

} // namespace win16::user
