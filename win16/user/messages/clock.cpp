#include "user/messages/clock.h"

namespace win16::user {

DWORD Clock::now() const {
    if (mode_ == ClockMode::Virtual) return virtualNow_;
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Clock::advance(DWORD ms) {
    if (mode_ == ClockMode::Virtual) virtualNow_ += ms;
}

} // namespace win16::user
