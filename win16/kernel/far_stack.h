// A task's stack segment, where the runtime builds the records it passes in messages.
#pragma once

#include <cassert>
#include <cstdint>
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
    // Word-aligned like everything pushed on a 16-bit stack.
    SEGPTR take(DWORD bytes) {
        uint64_t rounded = (uint64_t{bytes} + 1) & ~uint64_t{1};
        if (rounded > top_) overflow(bytes);
        top_ -= static_cast<DWORD>(rounded);
        return MAKELP(selector_, static_cast<WORD>(top_));
    }
    [[noreturn]] void overflow(DWORD bytes) const;
    // Host bytes of a range in this segment without a table lookup: the segment is this object's for
    // its whole life (nothing else frees, resizes or protects a stack segment), so its bytes stay put.
    BYTE* bytesAt(SEGPTR at, DWORD length, Access access) const {
        DWORD offset = OFFSETOF(at);
        if (SELECTOROF(at) != selector_ || uint64_t{offset} + length > size_) fault(at, length, access);
        assert(table_.resolve(selector_, offset, length, access) == base_ + offset);
        return base_ + offset;
    }
    [[noreturn]] static void fault(SEGPTR at, DWORD length, Access access);

    SelectorTable& table_;
    WORD selector_ = 0;
    BYTE* base_ = nullptr;
    DWORD size_ = 0;
    DWORD top_ = 0;
    unsigned openFrames_ = 0;
};

class FarStackFrame {
  public:
    // A frame on the kernel's current stack (the running task's, or the system stack).
    FarStackFrame();
    explicit FarStackFrame(FarStack& stack)
        : stack_(stack), savedTop_(stack.top_), depth_(++stack.openFrames_) {}
    ~FarStackFrame() {
        assert(stack_.openFrames_ == depth_ && "far stack frames must end in reverse order");
        stack_.top_ = savedTop_;
        --stack_.openFrames_;
    }
    FarStackFrame(const FarStackFrame&) = delete;
    FarStackFrame& operator=(const FarStackFrame&) = delete;

    // Copies a record into the frame; the far pointer stays valid until the frame ends.
    template <class T> FarPtr<T> push(const T& record) {
        static_assert(std::is_trivially_copyable_v<T>, "far records are plain data");
        SEGPTR at = stack_.take(sizeof(T));
        std::memcpy(stack_.bytesAt(at, sizeof(T), Access::Write), &record, sizeof(T));
        return FarPtr<T>(at);
    }
    // A record pushed on this frame as the callee left it (hooks and window procedures may change one).
    template <class T> T read(FarPtr<T> record) const {
        static_assert(std::is_trivially_copyable_v<T>, "far records are plain data");
        T v;
        std::memcpy(&v, stack_.bytesAt(record.value(), sizeof(T), Access::Read), sizeof(T));
        return v;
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
