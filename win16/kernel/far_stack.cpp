#include "kernel/far_stack.h"

#include <cassert>
#include <new>

#include "kernel/kernel.h"

namespace win16::kernel {

FarStack::FarStack(SelectorTable& table, DWORD size) : table_(table), size_(size), top_(size) {
    selector_ = table_.allocate(size, SegmentKind::Stack, Protection::Writable, Contents::Zeroed);
    if (!selector_) throw std::bad_alloc();
    base_ = table_.resolve(selector_, 0, size_, Access::Write);
    assert(base_);
}

FarStack::~FarStack() {
    assert(openFrames_ == 0 && "a frame outlived its stack");
    table_.free(selector_);
}

void FarStack::overflow(DWORD bytes) const {
    throw GeneralProtectionFault(MAKELP(selector_, static_cast<WORD>(top_ - 1)), bytes, Access::Write);
}

void FarStack::fault(SEGPTR at, DWORD length, Access access) {
    throw GeneralProtectionFault(at, length, access);
}

FarStackFrame::FarStackFrame() : FarStackFrame(Kernel::current().stack()) {}

FarPtr<void> FarStackFrame::reserve(DWORD bytes) {
    FarPtr<void> p(stack_.take(bytes));
    std::memset(FarResolve(p.value(), bytes, Access::Write), 0, bytes);
    return p;
}

FarPtr<char> FarStackFrame::pushText(const char* text) {
    return FarPtr<char>(pushBytes(text, static_cast<DWORD>(std::strlen(text)) + 1));
}

FarPtr<void> FarStackFrame::pushBytes(const void* data, DWORD bytes) {
    FarPtr<void> p(stack_.take(bytes));
    if (bytes) std::memcpy(FarResolve(p.value(), bytes, Access::Write), data, bytes);
    return p;
}

} // namespace win16::kernel
