// DOS's date and time of day. On a display they follow the host's local time; in a headless session
// they start at a fixed moment and move with the virtual clock, so a script sees the same time on every
// run. Setting them moves this clock only, never the host's.
#pragma once

#include <cstdint>
#include <functional>

#include "win16/types.h"

namespace win16::kernel {

struct DosDateTime {
    WORD year = 1980;                       // 1980..2099, DOS's range
    BYTE month = 1, day = 1, dayOfWeek = 2; // 0 is Sunday
    BYTE hour = 0, minute = 0, second = 0, hundredths = 0;
};

class DosClock {
  public:
    // Milliseconds of a virtual clock; the moment it reads 0 is kVirtualStart.
    using Ticks = std::function<DWORD()>;
    static constexpr DosDateTime kVirtualStart{1993, 3, 1, 1, 10, 9, 30, 0};

    // Virtual time from these ticks; an empty function goes back to the host's time.
    void useTicks(Ticks ticks) { ticks_ = std::move(ticks); }

    DosDateTime now() const;
    // False (nothing changes) for a time or date DOS would refuse.
    bool setTime(BYTE hour, BYTE minute, BYTE second, BYTE hundredths);
    bool setDate(WORD year, BYTE month, BYTE day);

  private:
    // Milliseconds since 1980-01-01 00:00 local time, before the offset that setTime and setDate keep.
    std::int64_t base() const;
    void setTo(std::int64_t wanted);

    Ticks ticks_;
    std::int64_t offset_ = 0;
};

} // namespace win16::kernel
