// The kernel layer's state: one object owns far memory, the global heap and the rest of the kernel.
#pragma once

#include <functional>

#include "kernel/atom_tables.h"
#include "kernel/dos_clock.h"
#include "kernel/dos_files.h"
#include "kernel/far_stack.h"
#include "kernel/global_heap.h"
#include "kernel/module_table.h"
#include "kernel/profile_files.h"
#include "kernel/resource_registry.h"
#include "kernel/scheduler.h"
#include "kernel/selector_table.h"

namespace win16::kernel {

// Constructing a Kernel installs it as the current one (the System does this once; a test fixture may do
// it for a test); destroying it puts back the one it replaced.
class Kernel {
  public:
    Kernel();
    ~Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    // The installed kernel; throws std::logic_error when there is none.
    static Kernel& current() {
        if (!current_) noKernel();
        return *current_;
    }
    static Kernel* tryCurrent() { return current_; }

    SelectorTable& selectors() { return selectors_; }
    GlobalHeap& globalHeap() { return globalHeap_; }
    FarStack& systemStack() { return systemStack_; }

    // The stack that runtime records go on: the running task's, or the system stack outside tasks.
    FarStack& stack() { return currentStack_ ? *currentStack_ : systemStack_; }
    void setCurrentStack(FarStack* stack) { currentStack_ = stack; }

    // The task layer says which task runs; 0 until tasks exist. Memory a task allocates belongs to it.
    using TaskProvider = std::function<HTASK()>;
    void setCurrentTaskProvider(TaskProvider provider) { taskProvider_ = std::move(provider); }
    HTASK currentTask() const { return taskProvider_ ? taskProvider_() : 0; }

    // Frees everything the ending task owned (GMEM_DDESHARE blocks stay with their module).
    void releaseTask(HTASK task);

    // DOS files, drives and resources.
    DosFiles& dosFiles() { return dosFiles_; }
    ResourceRegistry& resources() { return resources_; }
    // The global atom table and the instances' local ones.
    AtomTables& atoms() { return atoms_; }
    // DOS's date and time of day.
    DosClock& dosClock() { return dosClock_; }
    // The instance whose data the code at `caller` works in: a library's own instance for a library's
    // code, else the running task's (0 outside tasks).
    HINSTANCE dataInstance(const void* caller) const;
    // The module a GMEM_DDESHARE block that the code at `caller` allocates belongs to: the module of that
    // code, 0 (the system) for the runtime's own.
    HMODULE sharingModule(const void* caller) const;
    // Initialization files.
    ProfileFiles& profiles() { return profiles_; }

    // Tasks and the modules they run.
    Scheduler& scheduler() { return scheduler_; }
    ModuleTable& modules() { return modules_; }

  private:
    Kernel* previous_;
    SelectorTable* previousTable_;
    TaskProvider taskProvider_;

    // Declared in construction order: the scheduler and the module table are made last, over the rest.
    SelectorTable selectors_;
    GlobalHeap globalHeap_;
    FarStack systemStack_;
    FarStack* currentStack_ = nullptr;
    AtomTables atoms_;
    DosClock dosClock_;
    DosFiles dosFiles_;
    ResourceRegistry resources_;

    ProfileFiles profiles_{dosFiles_};

    Scheduler scheduler_{*this};
    ModuleTable modules_{*this};

    [[noreturn]] static void noKernel();
    static Kernel* current_;
};

} // namespace win16::kernel
