// An execution context on the one host thread: the thread's own, or one with a stack of its own.
// Switching is symmetric: the running fiber hands the processor straight to any other fiber.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include <boost/context/fiber.hpp>

#include "kernel/fiber_stack.h"

namespace win16::kernel {

class Fiber {
  public:
    // The body runs when the fiber is first switched to, and answers the fiber to continue with when it
    // ends. Nothing may escape it: an exception leaving the body ends the process.
    using Body = std::function<Fiber*()>;

    // The host thread's own context: it is running from the start and has no stack of its own.
    Fiber();
    Fiber(Body body, std::size_t stackBytes, const char* label);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Suspends this fiber, which must be the running one, and resumes target. Returns when someone
    // switches back. Inline, since every call level around a stack switch costs a mispredicted return.
    void switchTo(Fiber& target) {
        departing(target, false);
        target.resumedBy_ = this;
        boost::context::fiber from = std::move(target.context_).resume();
        arrived();
        // Whoever switched here is suspended in `from` (empty when it has just finished).
        resumedBy_->context_ = std::move(from);
    }

    // Gives up a suspended fiber that must never run again (a fault its frames cannot be unwound
    // from): its frames are dropped without unwinding, its stack is kept as it is, and it counts as
    // finished. At most kMaxAbandoned in a process; false when that many have gone already.
    static constexpr int kMaxAbandoned = 64;
    bool abandon();
    static bool canAbandon();

    // True once the body has returned; the stack is then no longer in use.
    bool finished() const { return finished_; }
    // Its stack holds no frames: never started, or finished. Only such a fiber may be destroyed.
    bool idle() const { return finished_ || !started_; }
    const FiberStack* stack() const { return stack_.get(); }

  private:
    boost::context::fiber start(boost::context::fiber&& caller);
#if WIN16_ADDRESS_SANITIZER
    void arrived();
    void departing(Fiber& target, bool leavingForGood);
#else
    void arrived() {}
    void departing(Fiber&, bool) {}
#endif

    // The stack outlives the context, whose destructor may still run on it.
    std::unique_ptr<FiberStack> stack_;
    boost::context::fiber context_; // the suspended state while not running
    Body body_;
    Fiber* resumedBy_ = nullptr; // set by whoever switches to this fiber
    bool started_ = false;
    bool finished_ = false;
    // Sanitizer bookkeeping: the bounds of this fiber's stack (learnt on the first switch for the host).
    const void* stackBottom_ = nullptr;
    std::size_t stackSize_ = 0;
    void* fakeStack_ = nullptr;
};

} // namespace win16::kernel
