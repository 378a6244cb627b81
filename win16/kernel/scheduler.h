// Cooperative scheduling of tasks on the one host thread. Exactly one context runs at a time: a task,
// or the host (HTASK 0: the session, or a test, outside every task). A task gives up the processor only
// by calling yield(), sleep() or switchTo(); the order of switches is a pure function of those calls, so
// the same input always gives the same interleaving.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/selector_table.h"
#include "kernel/task.h"
#include "kernel/task_queue.h"
#include "win16/farptr.h"

namespace win16::kernel {

class Kernel;

// After a directed switch, the task that switched either waits in the ready queue or sleeps until woken.
enum class AfterSwitch : BYTE { StayReady, Sleep };

class Scheduler {
  public:
    using Entry = Task::Entry;
    using SlotId = unsigned;
    // Called on the ending task's own fiber while current() is still that task, newest handler first;
    // may send messages and switch. The kernel's own release (memory, files) follows them.
    using ExitHandler = std::function<void(Task&)>;
    using ExitHandlerId = unsigned;
    // Shows a Windows-style message box (the user layer sets one); the default writes to stderr.
    using Reporter = std::function<void(const char* caption, const char* text)>;
    // Told of an error met while a task or a library was ending, when no box can be put up any more;
    // `when` is WM_SYSTEMERROR's wParam (kSystemErrorWhileEnding). The user layer sets one.
    using SystemErrorNotice = std::function<void(WORD when)>;
    static constexpr WORD kSystemErrorWhileEnding = 1;

    // Installs itself as the kernel's current-task provider and keeps the kernel's current far stack in
    // step with the running task.
    explicit Scheduler(Kernel& kernel);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- who runs
    HTASK current() const { return current_ ? current_->handle() : 0; }
    Task* currentTask() const { return current_; }
    bool isTask(HTASK task) const { return find(task) != nullptr; }
    // nullptr for anything that is not a live task (ending tasks are still live until they are gone).
    Task* find(HTASK task) const;
    // Live tasks in the order they were created.
    std::vector<HTASK> tasks() const;
    std::size_t taskCount() const { return live_; }
    // No task is ready to run: every live task sleeps (or there is none).
    bool idle() const { return ready_.size() == (hostTurnQueued_ ? 1u : 0u); }

    // ---- making and ending tasks
    // A new task, ready to run after those already ready; 0 when no handle is left. The entry's result
    // is the task's exit code. Can be called from the host or from a task (which goes on running).
    HTASK createTask(TaskSpec taskSpec, Entry entry);
    // Ends a task: a sleeping or ready task is unwound at once (the caller waits until it has gone); the
    // current task unwinds from here and never returns. FALSE for a bad handle.
    BOOL terminate(HTASK task, int exitCode = 0);
    // Terminates every task (newest first). The host calls it before the upper layers go away.
    void shutdown();

    // ---- giving up the processor
    // From a task: lets every task that is ready run first, then returns; returns at once when no other
    // task is ready. From the host: the same as runUntilIdle().
    void yield();
    // From a task: waits until wake(current()); returns at once if a wake came since the last sleep.
    // From the host: runs tasks until the system is idle or the host is woken, whichever comes first.
    // Either way callers re-check what they wait for.
    void sleep();
    // Makes a sleeping task ready (it runs after those already ready); for a task that is not asleep,
    // the next sleep() returns at once. wake(0) wakes the host out of sleep(). FALSE for a bad handle.
    BOOL wake(HTASK task);
    // Directed switch: target runs now, ahead of the ready queue (woken if asleep); the caller stays
    // ready or sleeps. target 0 switches to the host. Used by a cross-task SendMessage. FALSE (and no
    // switch) for a bad handle or target == current().
    BOOL switchTo(HTASK target, AfterSwitch after = AfterSwitch::StayReady);
    // The host's loop: runs tasks until none is ready, or until the ready ones have done nothing but
    // yield for a good many rounds (busy idle loops), so that the host can feed input and advance the
    // clock. Answers whether any task is left.
    bool runUntilIdle();

    // ---- what upper layers hang on tasks
    // A pointer slot on every task, nullptr in a new task; the layer owns what it points to and frees it
    // in its exit handler.
    SlotId allocateSlot();
    void*& slot(Task& task, SlotId id) { return task.slots_[id]; }
    ExitHandlerId addExitHandler(ExitHandler handler);
    void removeExitHandler(ExitHandlerId id);

    // ---- reporting to the user
    void setReporter(Reporter reporter);
    // The box, or while the current task is ending what reportWhileEnding does.
    void report(const char* caption, const char* text) const;
    void setSystemErrorNotice(SystemErrorNotice notice) { systemErrorNotice_ = std::move(notice); }
    // An error met while a task or a library was ending: written out, and the system told.
    void reportWhileEnding(const char* caption, const char* text) const;

  private:
    struct Handler {
        ExitHandlerId id;
        ExitHandler handler;
    };

    Task* taskOf(HTASK task) const {
        if (!SelectorTable::validShape(task)) return nullptr;
        unsigned index = SelectorTable::indexOf(task);
        return index < byIndex_.size() ? byIndex_[index].get() : nullptr;
    }
    Fiber& fiberOf(Task* task) { return task ? *task->activeFiber_ : host_; }
    Fiber* runTask(Task& task);
    Fiber* finish(Task& task);
    void reportFault(Task& task, const GeneralProtectionFault& fault);
    // The running task overflowed its host stack, touched memory it may not, divided by zero, ran an
    // invalid instruction or kept the processor too long: from the signal handler, switch to the rescue
    // fiber, which ends the task as a fault does (its frames are dropped without unwinding) and says so
    // in the box Windows shows for it.
    static void rescueThunk(void* self, const HostFault& fault);
    void rescue(HostFault fault);
    Fiber* endRescuedTask();
    static std::string rescueReport(const Task& task);
    static void noteRescue(const Task& task);
    void prepareRescue();
    // Hands the processor from the running context to next (nullptr: the host). Inlined into its
    // callers: each call level around a stack switch costs a mispredicted return.
    [[gnu::always_inline]] inline void transfer(Task* next);
    // Where control goes when the running context stops: the front of the ready queue, or the host.
    Task* takeNext();
    void removeFromReady(Task* task);
    void checkExitRequest() {
        if (current_ && current_->exitRequested_) unwindIfRequested();
    }
    void unwindIfRequested();
    void reap() {
        if (!graveyard_.empty()) reapGraveyard();
    }
    void reapGraveyard();

    Kernel& kernel_;
    Fiber host_;
    Task* current_ = nullptr;
    bool hostWoken_ = false;       // wake(0) came
    bool hostAsleep_ = false;      // the host waits in sleep(), runUntilIdle() or a sleeping switch
    bool hostTurnQueued_ = false;  // runUntilIdle's turn (a null entry) waits in the ready queue
    bool hostTurnByYield_ = false; // the host's turn came from a task's yield, not a sleep
    TaskQueue ready_;
    std::vector<std::unique_ptr<Task>> byIndex_;   // by selector index of the handle
    std::vector<std::unique_ptr<Task>> graveyard_; // ended tasks whose stacks may still be in use
    std::vector<HTASK> order_;
    std::size_t live_ = 0;
    std::vector<Handler> exitHandlers_;
    ExitHandlerId nextHandlerId_ = 1;
    SlotId slotsUsed_ = 0;
    Reporter reporter_;
    SystemErrorNotice systemErrorNotice_;
    std::unique_ptr<Fiber> rescue_; // made ready before it is needed: the fault handler cannot allocate
    FiberStack::Rescue previousRescue_ = nullptr; // another kernel's, put back when this one goes
    void* previousRescueContext_ = nullptr;
};

} // namespace win16::kernel
