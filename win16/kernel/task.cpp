#include "kernel/task.h"

#include <cassert>

namespace win16::kernel {

Task::Task(HTASK handle, TaskSpec taskSpec, std::unique_ptr<FarStack> farStack, Entry entry, Fiber::Body body,
           std::size_t stackBytes)
    : handle_(handle), spec_(std::move(taskSpec)), farStack_(std::move(farStack)), entry_(std::move(entry)),
      fiber_(std::move(body), stackBytes, spec_.name.c_str()) {
    assert(farStack_ && "every task has a far stack");
}

} // namespace win16::kernel
