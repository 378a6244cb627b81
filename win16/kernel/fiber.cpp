#include "kernel/fiber.h"

#include <cassert>
#include <new>
#include <utility>

#if WIN16_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace win16::kernel {

namespace ctx = boost::context;

namespace {
// The stack belongs to the Fiber (FiberStack unmaps it); the context only borrows it.
struct BorrowedStack {
    ctx::stack_context allocate() { return {}; }
    void deallocate(ctx::stack_context&) noexcept {}
};

// Abandoned contexts are kept where nothing ever destroys them: destroying one would resume it to
// unwind frames that cannot be unwound.
alignas(ctx::fiber) unsigned char abandonedContexts[Fiber::kMaxAbandoned][sizeof(ctx::fiber)];
// Their stacks stay mapped too: what the dropped frames hold (a reference, a block in the middle of
// being built) stays theirs instead of turning into memory that nothing points to.
FiberStack* abandonedStacks[Fiber::kMaxAbandoned];
int abandonedCount = 0;
} // namespace

bool Fiber::abandon() {
    if (abandonedCount == kMaxAbandoned) return false;
    new (abandonedContexts[abandonedCount]) ctx::fiber(std::move(context_));
    FiberStack* stack = abandonedStacks[abandonedCount++] = stack_.release();
#if WIN16_ADDRESS_SANITIZER
    // The leak checker does not look into mapped memory of its own accord.
    if (stack) __lsan_register_root_region(stack->bottom(), stack->bytes());
#else
    (void)stack;
#endif
    finished_ = true;
    return true;
}

bool Fiber::canAbandon() {
    return abandonedCount < kMaxAbandoned;
}

Fiber::Fiber() : started_(true) {}

Fiber::Fiber(Body body, std::size_t stackBytes, const char* label)
    : stack_(std::make_unique<FiberStack>(stackBytes, label)), body_(std::move(body)) {
    ctx::stack_context sc;
    sc.size = stack_->bytes();
    sc.sp = stack_->top();
    context_ = ctx::fiber(std::allocator_arg, ctx::preallocated(sc.sp, sc.size, sc), BorrowedStack{},
                          [this](ctx::fiber&& caller) { return start(std::move(caller)); });
    stackBottom_ = stack_->bottom();
    stackSize_ = stack_->bytes();
}

Fiber::~Fiber() {
    assert(idle() || !stack_);
}

#if WIN16_ADDRESS_SANITIZER
void Fiber::departing(Fiber& target, bool leavingForGood) {
    __sanitizer_start_switch_fiber(leavingForGood ? nullptr : &fakeStack_, target.stackBottom_,
                                   target.stackSize_);
}

void Fiber::arrived() {
    const void* bottom = nullptr;
    std::size_t size = 0;
    __sanitizer_finish_switch_fiber(fakeStack_, &bottom, &size);
    // The host thread's stack bounds are learnt here, the first time a fiber is entered from it.
    if (resumedBy_ && !resumedBy_->stack_) {
        resumedBy_->stackBottom_ = bottom;
        resumedBy_->stackSize_ = size;
    }
}
#endif

ctx::fiber Fiber::start(ctx::fiber&& caller) {
    started_ = true;
    arrived();
    resumedBy_->context_ = std::move(caller);
    Fiber* next = body_();
    assert(next && next != this);
    finished_ = true;
    departing(*next, true);
    next->resumedBy_ = this;
    return std::move(next->context_);
}

} // namespace win16::kernel
