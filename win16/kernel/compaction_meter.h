// How much of the time the global heap spends compacting, measured on the system clock. Windows tells
// every top-level window (WM_COMPACTING) when compacting takes more than an eighth of the time over an
// interval of 30 to 60 seconds; here an interval closes at the first compaction 30 s or more after it
// opened, and a quiet interval that closes so late measures everything since it opened.
#pragma once

#include <optional>

#include "win16/types.h"

namespace win16::kernel {

class CompactionMeter {
  public:
    static constexpr DWORD kInterval = 30000; // ms

    // Counts a compaction of `costMs` at time `now`. When that closes an interval in which compacting
    // took more than an eighth of the time, answers WM_COMPACTING's wParam: the share of the time
    // compacting took, 0x8000 for one half (0xFFFF at most).
    std::optional<WORD> record(DWORD now, DWORD costMs);

  private:
    bool open_ = false;
    DWORD start_ = 0;
    DWORD spent_ = 0;
};

} // namespace win16::kernel
