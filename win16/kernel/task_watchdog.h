// Notices a task that keeps the processor too long without yielding. The fibers' thread marks every
// stretch in which a task's code runs (enter() and leave(): a store each, no system call); a thread of
// the watchdog's own looks at the mark several times per limit. When one stretch has kept the processor
// longer than the limit, it interrupts the fibers' thread with a signal whose handler gives the task to the
// fault rescue (FiberStack::rescue) as NotResponding. Process-wide, as the signal handlers it stands on are.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace win16::kernel {

class TaskWatchdog {
  public:
    using Limit = std::chrono::milliseconds;
    // Long enough for any honest stretch of work between two yields, short enough that a person
    // waiting on a hung program is soon helped.
    static constexpr Limit kDefaultLimit{5000};

    // On the fibers' thread: a task's code starts or stops running (a switch, a task's end).
    static void enter() {
        // Each stretch gets a mark of its own (odd); leaving makes it even.
        mark((stretch_.load(std::memory_order_relaxed) + 2) | 1u);
    }
    static void leave() { mark(stretch_.load(std::memory_order_relaxed) & ~1u); }
    static bool taskCodeRunning() { return (stretch_.load(std::memory_order_relaxed) & 1u) != 0; }

    // Zero switches the watchdog off. The first limit that is not zero installs the signal handler (on
    // the calling thread, which must be the fibers') and starts the watching thread, which stays for the
    // rest of the process.
    static void setLimit(Limit limit);
    static Limit limit();

  private:
    static void mark(std::uint32_t value) {
        // The signal handler runs on this thread: the compiler alone must keep the store in place.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        stretch_.store(value, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    friend class TaskWatchdogThread;
    static inline std::atomic<std::uint32_t> stretch_{0};
};

} // namespace win16::kernel
