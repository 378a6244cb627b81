// The session's wall clock: the host's local time moved by whatever the programs set, so that a
// program changing the date or time changes it for the session alone.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>

namespace win16::kernel {

class SessionClock {
  public:
    using HostNow = std::function<std::chrono::system_clock::time_point()>;

    SessionClock() = default;
    // For tests: a fixed or stepping host clock.
    explicit SessionClock(HostNow hostNow) : hostNow_(std::move(hostNow)) {}

    // Broken down in the host's time zone, with milliseconds.
    struct Reading {
        std::tm fields{};
        int milliseconds = 0;
    };
    Reading now() const;
    // Sets the date, keeping the time of day; false (and nothing changes) when it is no real date from
    // 1980 to 2099.
    bool setDate(int year, int month, int day);
    // Sets the time of day, keeping the date; false when it is no time of day.
    bool setTime(int hour, int minute, int second, int hundredths);

  private:
    std::chrono::system_clock::time_point sessionNow() const;
    bool moveTo(std::tm fields, int milliseconds);

    HostNow hostNow_;
    std::chrono::milliseconds offset_{0};
};

} // namespace win16::kernel
