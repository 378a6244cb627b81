// One running program: its fiber, its far stack segment and the per-task slots the upper layers keep.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "kernel/far_stack.h"
#include "kernel/fiber.h"
#include "win16/types.h"

namespace win16::kernel {

// Running: the one task on the processor. Ready: waiting in the ready queue for its turn. Asleep: waits
// until something wakes it (a message, a reply). Ending: its entry has returned, faulted or been
// terminated; it is releasing what it owned and will not be scheduled again.
enum class TaskState : BYTE { Ready, Running, Asleep, Ending };

// Why a task ended, for the exit handlers. NotResponding: the watchdog ended it for keeping the
// processor too long without yielding.
enum class TaskEnd : BYTE { Returned, Faulted, Terminated, NotResponding };

// What ended a Faulted task, for the reports that name it: a far access outside its segment, an
// overflow of its stack, a bad host pointer, an integer divide error or an instruction the processor
// refused. None for every other end.
enum class TaskFault : BYTE { None, GeneralProtection, Stack, HostMemory, DivideByZero, InvalidInstruction };

// What a new task is: the module and instance it runs (0 for tasks made by the runtime or a test), a
// name for messages (the module name), and the stack its host code runs on.
struct TaskSpec {
    std::string name;
    HMODULE module = 0;
    HINSTANCE instance = 0;
    std::size_t stackBytes = 0; // 0: the default
};

class Task {
  public:
    // Upper layers keep per-task state here (see Scheduler::allocateSlot): one pointer per slot.
    static constexpr unsigned kSlots = 8;
    using Entry = std::function<int()>;

    Task(HTASK handle, TaskSpec taskSpec, std::unique_ptr<FarStack> farStack, Entry entry, Fiber::Body body,
         std::size_t stackBytes);

    HTASK handle() const { return handle_; }
    const std::string& name() const { return spec_.name; }
    HMODULE module() const { return spec_.module; }
    HINSTANCE instance() const { return spec_.instance; }
    TaskState state() const { return ending_ ? TaskState::Ending : state_; }
    TaskEnd endReason() const { return endReason_; }
    TaskFault fault() const { return fault_; }
    int exitCode() const { return exitCode_; }
    FarStack& farStack() { return *farStack_; }

  private:
    friend class Scheduler;

    HTASK handle_;
    TaskSpec spec_;
    std::unique_ptr<FarStack> farStack_;
    Entry entry_;
    Fiber fiber_;
    // The fiber that runs the task's code: fiber_, or the rescue fiber that ends it after a fault its
    // frames cannot be unwound from (an overflow, a host memory fault, a divide error, an invalid
    // instruction, the watchdog).
    Fiber* activeFiber_ = &fiber_;
    std::unique_ptr<Fiber> rescueFiber_;
    bool rescued_ = false;
    HostFault rescuedFrom_;
    TaskState state_ = TaskState::Ready; // how it is scheduled, also while ending
    bool ending_ = false;
    TaskEnd endReason_ = TaskEnd::Returned;
    TaskFault fault_ = TaskFault::None;
    bool started_ = false;
    bool wakePending_ = false;   // a wake that came while the task was not asleep
    bool exitRequested_ = false; // terminate(): unwind at the next switch back into the task
    int exitCode_ = 0;
    bool hasJoiner_ = false; // someone terminate()d us and waits for the end: joiner_ (nullptr: the host)
    Task* joiner_ = nullptr;
    std::array<void*, kSlots> slots_{};
};

} // namespace win16::kernel
