#include "kernel/kernel.h"

#include <stdexcept>

#include "kernel/task.h"

namespace win16::kernel {

Kernel* Kernel::current_ = nullptr;

Kernel::Kernel()
    : previous_(current_), previousTable_(SelectorTable::active()), globalHeap_(selectors_),
      systemStack_(selectors_) {
    globalHeap_.setOwnerSource([](void* self) { return static_cast<Kernel*>(self)->currentTask(); }, this);
    current_ = this;
    SelectorTable::setActive(&selectors_);
}

Kernel::~Kernel() {
    // Tasks end (and release what they own) while everything they stand on is still installed.
    modules_.shutdown();
    if (current_ == this) {
        current_ = previous_;
        SelectorTable::setActive(previousTable_);
    }
}

void Kernel::noKernel() {
    throw std::logic_error("no kernel is installed");
}

HINSTANCE Kernel::dataInstance(const void* caller) const {
    if (const Module* m = modules_.module(modules_.moduleOfCode(caller)); m && m->kind == ModuleKind::Library)
        return m->libraryInstance;
    const Task* task = scheduler_.currentTask();
    return task ? task->instance() : 0;
}

HMODULE Kernel::sharingModule(const void* caller) const {
    return modules_.moduleOfCode(caller);
}

void Kernel::releaseTask(HTASK task) {
    globalHeap_.releaseTask(task);
    // ---- other kernel parts release the task's files and modules below this line ----
    dosFiles_.releaseTask(task);
}

} // namespace win16::kernel
