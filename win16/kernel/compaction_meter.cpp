#include "kernel/compaction_meter.h"

#include <algorithm>
#include <cstdint>

namespace win16::kernel {

std::optional<WORD> CompactionMeter::record(DWORD now, DWORD costMs) {
    if (!open_) {
        open_ = true;
        start_ = now;
        spent_ = 0;
    }
    spent_ += costMs;
    const DWORD elapsed = now - start_;
    if (elapsed < kInterval) return std::nullopt;
    open_ = false;
    if (static_cast<uint64_t>(spent_) * 8 <= elapsed) return std::nullopt;
    const uint64_t share = (static_cast<uint64_t>(spent_) << 16) / elapsed;
    return static_cast<WORD>(std::min<uint64_t>(share, 0xFFFF));
}

} // namespace win16::kernel
