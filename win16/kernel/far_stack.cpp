#include "kernel/far_stack.h"

#include <cassert>
#include <new>

#include "kernel/kernel.h"

namespace win16::kernel {

FarStack::FarStack(SelectorTable& table, DWORD size) : table_(table), size_(size), top_(size) {
    selector_ = table_.allocate(size, SegmentKind::Stack, true, true);
    if (!selector_) throw std::bad_alloc();
}

FarStack::~FarStack() {
    assert(openFrames_ == 0 && "a frame outlived its stack");
    table_.free(selector_);
}

SEGPTR FarStack::take(DWORD bytes) {
    // Word-aligned like everything pushed on a 16-bit stack.
    uint64_t rounded = (uint64_t{bytes} + 1) & ~uint64_t{1};
    if (rounded > top_) {
        throw GeneralProtectionFault(MAKELP(selector_, static_cast<WORD>(top_ - 1)), bytes, Access::Write);
    }
    top_ -= static_cast<DWORD>(rounded);
    return MAKELP(selector_, static_cast<WORD>(top_));
}

FarStackFrame::FarStackFrame() : FarStackFrame(Kernel::current().stack()) {}

FarStackFrame::FarStackFrame(FarStack& stack)
    : stack_(stack), savedTop_(stack.top_), depth_(++stack.openFrames_) {}

FarStackFrame::~FarStackFrame() {
    assert(stack_.openFrames_ == depth_ && "far stack frames must end in reverse order");
    stack_.top_ = savedTop_;
    --stack_.openFrames_;
}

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
