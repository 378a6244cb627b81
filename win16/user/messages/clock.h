// The system time that GetTickCount, MSG.time, timers and double clicks read: real milliseconds since
// the clock started, or a virtual count that only advance() moves (headless sessions and tests).
#pragma once

#include <chrono>

#include "win16/types.h"

namespace win16::user {

enum class ClockMode { Real, Virtual };

class Clock {
  public:
    explicit Clock(ClockMode mode) : mode_(mode), start_(std::chrono::steady_clock::now()) {}

    ClockMode mode() const { return mode_; }
    DWORD now() const;
    // Virtual clocks move by ms; a real clock ignores it.
    void advance(DWORD ms);

  private:
    ClockMode mode_;
    std::chrono::steady_clock::time_point start_;
    DWORD virtualNow_ = 0;
};

} // namespace win16::user
