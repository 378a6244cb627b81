#include "kernel/scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include <dlfcn.h>

#include "kernel/kernel.h"
#include "kernel/task_watchdog.h"

namespace win16::kernel {

namespace {

// Thrown into a task that is terminated, to unwind its frames up to the task's top. Not a
// std::exception, so handlers for those never swallow it.
struct TaskUnwind {};

// Task database segments: HTASK values are selectors, unique among all handles that are selectors.
constexpr DWORD kTaskDatabaseBytes = 16;
// Rounds in which every ready task only yielded before runUntilIdle gives the host back its caller.
constexpr int kBusyRounds = 64;

// The fault a rescued task ended by; the watchdog's interruption is none of its code's.
TaskFault FaultOf(HostFaultKind kind) {
    switch (kind) {
    case HostFaultKind::GuardPage: return TaskFault::Stack;
    case HostFaultKind::MemoryAccess: return TaskFault::HostMemory;
    case HostFaultKind::DivideByZero: return TaskFault::DivideByZero;
    case HostFaultKind::InvalidInstruction: return TaskFault::InvalidInstruction;
    case HostFaultKind::NotResponding: break;
    }
    return TaskFault::None;
}

// Far stacks of rescued tasks still hold the frames of code that never finished; they are kept
// (never destroyed, their selectors never reused) rather than freed in that state.
constexpr int kMaxAbandonedFarStacks = 64;
FarStack* abandonedFarStacks[kMaxAbandonedFarStacks];
int abandonedFarStackCount = 0;

// The sanitizer's redzones make frames several times larger.
#if WIN16_ADDRESS_SANITIZER
constexpr std::size_t kStackScale = 4;
#else
constexpr std::size_t kStackScale = 1;
#endif
// The rescue shows the fault's box, whose message loop runs on this stack.
constexpr std::size_t kRescueStackBytes = 256 * 1024 * kStackScale;

} // namespace

Scheduler::Scheduler(Kernel& kernel) : kernel_(kernel) {
    FiberStack::installOverflowHandler();
    previousRescue_ = FiberStack::rescue(&previousRescueContext_);
    FiberStack::setRescue(&Scheduler::rescueThunk, this);
    prepareRescue();
    TaskWatchdog::setLimit(TaskWatchdog::kDefaultLimit);
    kernel_.setCurrentTaskProvider([this] { return current(); });
}

Scheduler::~Scheduler() {
    assert(!current_ && "the scheduler is destroyed from the host");
    shutdown();
    reap();
    kernel_.setCurrentTaskProvider(nullptr);
    kernel_.setCurrentStack(nullptr);
    void* rescuer = nullptr;
    if (FiberStack::rescue(&rescuer) == &Scheduler::rescueThunk && rescuer == this)
        FiberStack::setRescue(previousRescue_, previousRescueContext_);
}

void Scheduler::prepareRescue() {
    if (rescue_) return;
    try {
        rescue_ = std::make_unique<Fiber>([this] { return endRescuedTask(); }, kRescueStackBytes, "(rescue)");
    } catch (const std::bad_alloc&) {
        // Without one a host fault ends the session, as it would anyway.
    }
}

void Scheduler::rescueThunk(void* self, const HostFault& fault) {
    static_cast<Scheduler*>(self)->rescue(fault);
}

void Scheduler::rescue(HostFault fault) {
    Task* task = current_;
    const FiberStack* stack = task ? task->fiber_.stack() : nullptr;
    // Frames that are being ended already, or that no rescue fiber is there for, stay as they are: the
    // fault then ends the session.
    if (!task || task->rescued_ || task->ending_ || !rescue_ || !stack || !Fiber::canAbandon()) return;
    // A touch of another stack's guard is a stray pointer of the running task's.
    if (fault.kind == HostFaultKind::GuardPage && !stack->contains(fault.address))
        fault.kind = HostFaultKind::MemoryAccess;
    // Outside the task's own stretch (a switch under way) the runtime itself is at fault.
    if (fault.kind != HostFaultKind::GuardPage && !TaskWatchdog::taskCodeRunning()) return;
    task->rescued_ = true;
    task->rescuedFrom_ = fault;
    TaskWatchdog::leave();
    // Leaving the handler by a switch: the signals it blocked must not stay blocked.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : FiberStack::kFaultSignals)
        sigaddset(&signals, s);
    sigaddset(&signals, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    task->rescueFiber_ = std::move(rescue_);
    task->activeFiber_ = task->rescueFiber_.get();
    task->fiber_.switchTo(*task->activeFiber_); // never returns
}

std::string Scheduler::rescueReport(const Task& task) {
    const std::string name = task.name().empty() ? std::string("A task") : task.name();
    const HostFault& fault = task.rescuedFrom_;
    switch (fault.kind) {
    case HostFaultKind::GuardPage: return name + " caused a Stack Fault.";
    case HostFaultKind::DivideByZero: return name + " caused a Divide by Zero.";
    case HostFaultKind::InvalidInstruction: return name + " caused an Invalid Instruction.";
    case HostFaultKind::NotResponding:
        return "This Windows application has stopped responding to the system.\n\n" + name +
               " has been closed; any information it had not saved is lost.";
    case HostFaultKind::MemoryAccess: break;
    }
    const char* access = fault.access == HostAccess::Write  ? " writing"
                         : fault.access == HostAccess::Read ? " reading"
                                                            : "";
    auto address = reinterpret_cast<std::uintptr_t>(fault.address);
    char where[48];
    // A far pointer turned into a host pointer faults at its own SEL:OFF value: show it as one.
    if (address <= 0xFFFFFFFFu)
        std::snprintf(where, sizeof where, "%04X:%04X", static_cast<unsigned>(address >> 16),
                      static_cast<unsigned>(address & 0xFFFF));
    else
        std::snprintf(where, sizeof where, "host address %#llx", static_cast<unsigned long long>(address));
    return name + " caused a General Protection Fault" + access + " at " + where + ".";
}

void Scheduler::noteRescue(const Task& task) {
    const HostFault& fault = task.rescuedFrom_;
    const char* what = "host memory fault";
    switch (fault.kind) {
    case HostFaultKind::GuardPage: what = "stack overflow"; break;
    case HostFaultKind::DivideByZero: what = "divide by zero"; break;
    case HostFaultKind::InvalidInstruction: what = "invalid instruction"; break;
    case HostFaultKind::NotResponding: what = "not responding"; break;
    case HostFaultKind::MemoryAccess: break;
    }
    const char* name = task.name().empty() ? "a task" : task.name().c_str();
    // The box names no code; the program's author wants the place: the shared object and the offset.
    Dl_info info{};
    if (fault.code && dladdr(fault.code, &info) && info.dli_fname && info.dli_fbase) {
        const char* slash = std::strrchr(info.dli_fname, '/');
        std::fprintf(stderr, "win16: %s: %s in %s+%#llx\n", name, what, slash ? slash + 1 : info.dli_fname,
                     static_cast<unsigned long long>(static_cast<const char*>(fault.code) -
                                                     static_cast<const char*>(info.dli_fbase)));
    } else {
        std::fprintf(stderr, "win16: %s: %s\n", name, what);
    }
}

Fiber* Scheduler::endRescuedTask() {
    TaskWatchdog::enter();
    Task& task = *current_;
    task.fiber_.abandon();
    prepareRescue(); // for the next fault
    task.endReason_ =
        task.rescuedFrom_.kind == HostFaultKind::NotResponding ? TaskEnd::NotResponding : TaskEnd::Faulted;
    task.fault_ = FaultOf(task.rescuedFrom_.kind);
    noteRescue(task);
    std::string text = rescueReport(task);
    // Windows titles the not-responding box with the program's name.
    const char* caption = task.rescuedFrom_.kind != HostFaultKind::NotResponding ? "Application Error"
                          : task.name().empty()                                  ? "Not Responding"
                                                                                 : task.name().c_str();
    try {
        report(caption, text.c_str());
    } catch (const TaskUnwind&) {
    } catch (const GeneralProtectionFault&) {
    }
    return finish(task);
}

inline void Scheduler::transfer(Task* next) {
    Task* from = current_;
    if (next == from) {
        if (next) next->state_ = TaskState::Running;
        return;
    }
    if (next) next->state_ = TaskState::Running;
    TaskWatchdog::leave();
    current_ = next;
    kernel_.setCurrentStack(next ? &next->farStack() : nullptr);
    fiberOf(from).switchTo(fiberOf(next));
    // Back in `from`: whoever switched here has made it current again.
    assert(current_ == from);
    if (from) TaskWatchdog::enter();
    reap();
    checkExitRequest();
}

Task* Scheduler::find(HTASK task) const {
    return taskOf(task);
}

std::vector<HTASK> Scheduler::tasks() const {
    return order_;
}

HTASK Scheduler::createTask(TaskSpec taskSpec, Entry entry) {
    SelectorTable& selectors = kernel_.selectors();
    WORD handle =
        selectors.allocate(kTaskDatabaseBytes, SegmentKind::Module, Protection::ReadOnly, Contents::Zeroed);
    if (!handle) return 0;
    prepareRescue();
    std::unique_ptr<Task> task;
    try {
        auto farStack = std::make_unique<FarStack>(selectors);
        std::size_t bytes =
            (taskSpec.stackBytes ? taskSpec.stackBytes : FiberStack::kDefaultBytes) * kStackScale;
        task = std::make_unique<Task>(
            handle, std::move(taskSpec), std::move(farStack), std::move(entry),
            [this, handle] { return runTask(*taskOf(handle)); }, bytes);
    } catch (const std::bad_alloc&) {
        selectors.free(handle);
        return 0;
    }
    unsigned index = SelectorTable::indexOf(handle);
    if (byIndex_.size() <= index) byIndex_.resize(index + 1);
    ready_.push(task.get());
    byIndex_[index] = std::move(task);
    order_.push_back(handle);
    ++live_;
    return handle;
}

Fiber* Scheduler::runTask(Task& task) {
    TaskWatchdog::enter();
    reap();
    task.started_ = true;
    if (!task.exitRequested_) {
        try {
            task.exitCode_ = task.entry_();
            task.endReason_ = TaskEnd::Returned;
        } catch (const TaskUnwind&) {
            task.endReason_ = TaskEnd::Terminated;
        } catch (const GeneralProtectionFault& fault) {
            task.endReason_ = TaskEnd::Faulted;
            task.fault_ = TaskFault::GeneralProtection;
            reportFault(task, fault);
        }
    } else {
        task.endReason_ = TaskEnd::Terminated;
    }
    return finish(task);
}

void Scheduler::reportFault(Task& task, const GeneralProtectionFault& fault) {
    char text[160];
    std::snprintf(text, sizeof text, "%s caused a General Protection Fault %s %lu byte%s at %04X:%04X.",
                  task.name().empty() ? "A task" : task.name().c_str(),
                  fault.access() == Access::Write ? "writing" : "reading",
                  static_cast<unsigned long>(fault.length()), fault.length() == 1 ? "" : "s",
                  SELECTOROF(fault.address()), OFFSETOF(fault.address()));
    try {
        report("Application Error", text);
    } catch (const TaskUnwind&) {
        // Terminated while the box was up: end as planned.
    } catch (const GeneralProtectionFault&) {
        // The box itself faulted; the task ends all the same.
    }
}

Fiber* Scheduler::finish(Task& task) {
    task.ending_ = true;
    // Newest handler first: the upper layers release their state before the ones they stand on.
    for (std::size_t i = exitHandlers_.size(); i-- > 0;) {
        if (i >= exitHandlers_.size()) continue; // a handler removed others
        ExitHandler handler = exitHandlers_[i].handler;
        std::optional<GeneralProtectionFault> fault;
        try {
            handler(task);
        } catch (const GeneralProtectionFault& f) {
            // A fault while cleaning up (the task's code hearing its windows go) must not keep the
            // rest from being released; it is reported once out of the handler.
            fault = f;
        } catch (const TaskUnwind&) {
        }
        if (fault) reportFault(task, *fault);
    }
    HTASK handle = task.handle();
    kernel_.releaseTask(handle);

    // Forget the task; its fiber is still running here, so the record goes to the graveyard.
    removeFromReady(&task);
    order_.erase(std::find(order_.begin(), order_.end(), handle));
    for (HTASK other : order_) {
        Task* t = taskOf(other);
        if (t->hasJoiner_ && t->joiner_ == &task) t->hasJoiner_ = false;
    }
    unsigned index = SelectorTable::indexOf(handle);
    graveyard_.push_back(std::move(byIndex_[index]));
    --live_;

    Task* next;
    if (task.hasJoiner_) {
        next = task.joiner_;
        if (next) removeFromReady(next);
    } else {
        next = takeNext();
    }
    if (next) next->state_ = TaskState::Running;
    TaskWatchdog::leave();
    current_ = next;
    kernel_.setCurrentStack(next ? &next->farStack() : nullptr);
    return &fiberOf(next);
}

void Scheduler::reapGraveyard() {
    // Records whose fiber has finished are off every stack; the running one (if any) waits for later.
    // The handle goes back last, after the far stack, so that a new task is likely to get it again.
    std::erase_if(graveyard_, [this](std::unique_ptr<Task>& t) {
        if (t.get() == current_ || !t->activeFiber_->finished()) return false;
        HTASK handle = t->handle();
        if (t->rescued_ && abandonedFarStackCount < kMaxAbandonedFarStacks)
            abandonedFarStacks[abandonedFarStackCount++] = t->farStack_.release();
        t.reset();
        kernel_.selectors().free(handle);
        return true;
    });
}

Task* Scheduler::takeNext() {
    // A woken host goes first: it is the session waiting on a reply or an idle moment.
    if (hostAsleep_ && hostWoken_) return nullptr;
    if (ready_.empty()) return nullptr;
    Task* next = ready_.pop();
    if (!next) hostTurnQueued_ = false; // the host's turn in runUntilIdle's round
    return next;
}

void Scheduler::removeFromReady(Task* task) {
    ready_.remove(task);
}

void Scheduler::unwindIfRequested() {
    if (!current_->ending_ && std::uncaught_exceptions() == 0) throw TaskUnwind{};
}

void Scheduler::yield() {
    if (!current_) {
        runUntilIdle();
        return;
    }
    if (ready_.empty() && !(hostAsleep_ && hostWoken_)) return;
    current_->state_ = TaskState::Ready;
    ready_.push(current_);
    Task* next = takeNext();
    if (!next) hostTurnByYield_ = true;
    transfer(next);
}

void Scheduler::sleep() {
    if (!current_) {
        if (hostWoken_) {
            hostWoken_ = false;
            return;
        }
        hostAsleep_ = true;
        transfer(takeNext());
        hostAsleep_ = false;
        hostWoken_ = false;
        return;
    }
    Task& self = *current_;
    if (self.wakePending_) {
        self.wakePending_ = false;
        return;
    }
    self.state_ = TaskState::Asleep;
    transfer(takeNext());
}

BOOL Scheduler::wake(HTASK task) {
    if (task == 0) {
        hostWoken_ = true;
        return TRUE;
    }
    Task* t = taskOf(task);
    if (!t) return FALSE;
    if (t->state_ == TaskState::Asleep) {
        t->state_ = TaskState::Ready;
        ready_.push(t);
    } else {
        t->wakePending_ = true;
    }
    return TRUE;
}

BOOL Scheduler::switchTo(HTASK target, AfterSwitch after) {
    Task* to = nullptr;
    if (target != 0) {
        to = taskOf(target);
        if (!to) return FALSE;
    }
    if (to == current_) return FALSE;
    if (to) removeFromReady(to);
    if (current_) {
        Task& self = *current_;
        if (after == AfterSwitch::Sleep && !self.wakePending_) {
            self.state_ = TaskState::Asleep;
        } else {
            self.wakePending_ = false;
            self.state_ = TaskState::Ready;
            ready_.push(&self);
        }
        transfer(to);
        return TRUE;
    }
    // The host: it regains the processor when no task is ready, or once woken if it sleeps.
    bool sleeping = after == AfterSwitch::Sleep && !hostWoken_;
    hostWoken_ = false;
    hostAsleep_ = sleeping;
    transfer(to);
    hostAsleep_ = false;
    if (sleeping) hostWoken_ = false;
    return TRUE;
}

bool Scheduler::runUntilIdle() {
    assert(!current_ && "runUntilIdle is the host's loop");
    // The host takes a turn after every task that is ready, so that tasks that only ever yield (an
    // idle loop around PeekMessage) cannot keep the session from its input and clock for ever.
    int busyRounds = 0;
    while (!ready_.empty()) {
        hostWoken_ = false;
        hostTurnByYield_ = false;
        ready_.push(nullptr);
        hostTurnQueued_ = true;
        hostAsleep_ = true;
        transfer(takeNext());
        hostAsleep_ = false;
        if (hostTurnQueued_) {
            ready_.remove(nullptr);
            hostTurnQueued_ = false;
        }
        if (!hostTurnByYield_) {
            busyRounds = 0;
        } else if (++busyRounds == kBusyRounds) {
            break;
        }
    }
    hostWoken_ = false;
    reap();
    return live_ > 0;
}

BOOL Scheduler::terminate(HTASK task, int exitCode) {
    Task* t = taskOf(task);
    if (!t) return FALSE;
    if (t->ending_ || t->exitRequested_) return TRUE;
    t->exitRequested_ = true;
    t->exitCode_ = exitCode;
    if (t == current_) throw TaskUnwind{};
    // Run it now so that it unwinds; the caller sleeps until it has gone.
    removeFromReady(t);
    t->hasJoiner_ = true;
    t->joiner_ = current_;
    if (current_) {
        current_->state_ = TaskState::Asleep;
        transfer(t);
    } else {
        bool wasAsleep = hostAsleep_;
        hostAsleep_ = true;
        transfer(t);
        hostAsleep_ = wasAsleep;
    }
    return TRUE;
}

void Scheduler::shutdown() {
    assert(!current_ && "shutdown is the host's");
    // Exit handlers may start tasks of their own; a bounded number of rounds ends those too.
    for (int round = 0; round < 16 && !order_.empty(); ++round) {
        std::vector<HTASK> doomed(order_.rbegin(), order_.rend());
        for (HTASK handle : doomed)
            terminate(handle);
        // A task still here sleeps in its own exit handler (waiting on a reply): let it finish.
        for (HTASK handle : order_)
            wake(handle);
        runUntilIdle();
    }
    ready_.clear();
    reap();
}

Scheduler::SlotId Scheduler::allocateSlot() {
    if (slotsUsed_ >= Task::kSlots) throw std::logic_error("no task slot left");
    return slotsUsed_++;
}

Scheduler::ExitHandlerId Scheduler::addExitHandler(ExitHandler handler) {
    ExitHandlerId id = nextHandlerId_++;
    exitHandlers_.push_back({id, std::move(handler)});
    return id;
}

void Scheduler::removeExitHandler(ExitHandlerId id) {
    std::erase_if(exitHandlers_, [id](const Handler& h) { return h.id == id; });
}

void Scheduler::setReporter(Reporter reporter) {
    reporter_ = std::move(reporter);
}

void Scheduler::report(const char* caption, const char* text) const {
    // An ending task has no queue left to answer a box with.
    if (current_ && current_->ending_) {
        reportWhileEnding(caption, text);
        return;
    }
    if (reporter_) {
        reporter_(caption, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

void Scheduler::reportWhileEnding(const char* caption, const char* text) const {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (systemErrorNotice_) systemErrorNotice_(kSystemErrorWhileEnding);
}

} // namespace win16::kernel
