// A fiber's host stack: mapped memory with a no-access guard page below it, so an overflow faults at
// once instead of running into the neighbouring memory.
#pragma once

#include <cstddef>

// Set when AddressSanitizer watches this build: stack switches and dropped frames must be told to it.
#if defined(__SANITIZE_ADDRESS__)
#define WIN16_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIN16_ADDRESS_SANITIZER 1
#endif
#endif

namespace win16::kernel {

class FiberStack {
  public:
    static constexpr std::size_t kDefaultBytes = 512 * 1024;

    // label names the stack's owner in the overflow message (copied, cut to a short length).
    FiberStack(std::size_t bytes, const char* label);
    ~FiberStack();
    FiberStack(const FiberStack&) = delete;
    FiberStack& operator=(const FiberStack&) = delete;

    // The usable range; the stack grows down from top().
    void* bottom() const { return usable_; }
    void* top() const { return static_cast<char*>(usable_) + bytes_; }
    std::size_t bytes() const { return bytes_; }

    // True for addresses in the stack or its guard page.
    bool contains(const void* address) const {
        auto* a = static_cast<const char*>(address);
        return a >= static_cast<const char*>(mapping_) && a < static_cast<const char*>(top());
    }

    // A fault in a guard page first goes to the rescue, on the fault handler's own stack: it may leave
    // by switching to another fiber, never to return. When there is no rescue or it returns, the session
    // ends with a message naming the stack's owner instead of an anonymous crash. Installed once per
    // process (on the thread that runs the fibers).
    static void installOverflowHandler();
    using Rescue = void (*)(void* context, const void* faultAddress);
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
