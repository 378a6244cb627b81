// A fiber's host stack: mapped memory with a no-access guard region below it, so an overflow faults at
// once instead of running into the neighbouring memory.
#pragma once

#include <csignal>
#include <cstddef>

#include "win16/types.h"

// Set when AddressSanitizer watches this build: stack switches and dropped frames must be told to it.
#if defined(__SANITIZE_ADDRESS__)
#define WIN16_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIN16_ADDRESS_SANITIZER 1
#endif
#endif

namespace win16::kernel {

// What a signal handler caught while fibers ran: a touch of a guard region, any other bad memory
// access, an integer divide error, an instruction the processor refused, or the watchdog's
// interruption of a task that kept the processor too long.
enum class HostFaultKind : BYTE { GuardPage, MemoryAccess, DivideByZero, InvalidInstruction, NotResponding };
enum class HostAccess : BYTE { Unknown, Read, Write };

struct HostFault {
    HostFaultKind kind = HostFaultKind::MemoryAccess;
    const void* address = nullptr; // the address touched; nullptr where no memory access was at fault
    HostAccess access = HostAccess::Unknown;
    const void* code = nullptr; // the instruction that faulted or was interrupted, where known
};

// The instruction a signal interrupted, from the handler's context argument; nullptr where unknown.
const void* InterruptedCode(const void* signalContext);

class FiberStack {
  public:
    static constexpr std::size_t kDefaultBytes = 512 * 1024;
    // Several pages, so that a frame bigger than a page (a large local array, an alloca) built by code
    // without stack probes still lands in the guard rather than beyond it.
    static constexpr std::size_t kGuardBytes = 64 * 1024;

    // label names the stack's owner in the overflow message (copied, cut to a short length).
    FiberStack(std::size_t bytes, const char* label);
    ~FiberStack();
    FiberStack(const FiberStack&) = delete;
    FiberStack& operator=(const FiberStack&) = delete;

    // The usable range; the stack grows down from top().
    void* bottom() const { return usable_; }
    void* top() const { return static_cast<char*>(usable_) + bytes_; }
    std::size_t bytes() const { return bytes_; }

    // True for addresses in the stack or its guard region.
    bool contains(const void* address) const {
        auto* a = static_cast<const char*>(address);
        return a >= static_cast<const char*>(mapping_) && a < static_cast<const char*>(top());
    }

    // The processor's faults the handler takes: bad memory, a divide error, an invalid instruction.
    static constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

    // A processor fault on the fibers' thread first goes to the rescue, on the fault handler's own stack:
    // it may leave by switching to another fiber, never to return. When there is no rescue or it returns,
    // a fault in a guard region ends the session with a message naming the stack's owner instead of an
    // anonymous crash, and any other fault goes to the handler that was there before (a sanitizer's, or
    // the default). Installed once per process, on the thread that runs the fibers.
    static void installOverflowHandler();
    // The thread the handler was installed on; only faults there are rescued.
    static bool onFiberThread();
    using Rescue = void (*)(void* context, const HostFault& fault);
    static void setRescue(Rescue rescue, void* context);
    static Rescue rescue(void** context);

  private:
    void* mapping_ = nullptr;
    std::size_t mappingBytes_ = 0;
    void* usable_ = nullptr;
    std::size_t bytes_ = 0;
    int guardSlot_ = -1;
};

} // namespace win16::kernel
