#include "user/windows/proc_table.h"

namespace win16::user {

DWORD ProcTable::valueOf(void* fn) {
    if (!fn) return 0;
    auto it = values_.find(fn);
    if (it != values_.end()) return it->second;
    if (procs_.size() >= 0x3FFF) return 0;
    procs_.push_back(fn);
    DWORD value = MAKELONG(static_cast<WORD>(procs_.size() * 4), kSelector);
    values_.emplace(fn, value);
    return value;
}

void* ProcTable::procOf(DWORD value) const {
    if (HIWORD(value) != kSelector || LOWORD(value) % 4 != 0) return nullptr;
    std::size_t index = LOWORD(value) / 4;
    if (index == 0 || index > procs_.size()) return nullptr;
    return procs_[index - 1];
}

} // namespace win16::user
