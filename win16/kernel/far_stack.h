// A task's stack segment, where the runtime builds the records it passes in messages.
#pragma once

#include <cstring>
#include <type_traits>

#include "kernel/selector_table.h"

namespace win16::kernel {

// One 64 KiB segment used from the top down, as an x86 stack is. Space is taken only through a
// FarStackFrame, which gives everything back at scope end; frames nest strictly. Running out raises
// GeneralProtectionFault (a stack fault), leaving the stack as it was.
class FarStack {
  public:
    static constexpr DWORD kDefaultSize = 0x10000;

    explicit FarStack(SelectorTable& table, DWORD size = kDefaultSize);
    ~FarStack();
    FarStack(const FarStack&) = delete;
    FarStack& operator=(const FarStack&) = delete;

    WORD selector() const { return selector_; }
    // Offset of the lowest byte in use; size() when empty.
    DWORD top() const { return top_; }
    DWORD size() const { return size_; }

  private:
    friend class FarStackFrame;
    SEGPTR take(DWORD bytes);

    SelectorTable& table_;
    WORD selector_ = 0;
    DWORD size_ = 0;
    DWORD top_ = 0;
    unsigned openFrames_ = 0;
};

class FarStackFrame {
  public:
    // A frame on the kernel's current stack (the running task's, or the system stack).
    FarStackFrame();
    explicit FarStackFrame(FarStack& stack);
    ~FarStackFrame();
    FarStackFrame(const FarStackFrame&) = delete;
    FarStackFrame& operator=(const FarStackFrame&) = delete;

    // Copies a record into the frame; the far pointer stays valid until the frame ends.
    template <class T> FarPtr<T> push(const T& record) {
        static_assert(std::is_trivially_copyable_v<T>, "far records are plain data");
        FarPtr<T> p(stack_.take(sizeof(T)));
        p.write(record);
        return p;
    }
    // Uninitialised (zeroed) room for bytes bytes.
    FarPtr<void> reserve(DWORD bytes);
    // A NUL-terminated copy of a host text.
    FarPtr<char> pushText(const char* text);
    FarPtr<void> pushBytes(const void* data, DWORD bytes);

    FarStack& stack() const { return stack_; }

  private:
    FarStack& stack_;
    DWORD savedTop_;
    unsigned depth_;
};

} // namespace win16::kernel
