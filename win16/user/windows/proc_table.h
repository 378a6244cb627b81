// Host procedures as the 32-bit values that window longs, timer messages and class longs carry.
#pragma once

#include <unordered_map>
#include <vector>

#include "win16/types.h"

namespace win16::user {

class ProcTable {
  public:
    // The value standing for fn; the same value every time. 0 for nullptr.
    DWORD valueOf(void* fn);
    // The procedure behind value; nullptr for a value this table never gave out.
    void* procOf(DWORD value) const;

    template <class F> DWORD valueOf(F fn) { return valueOf(reinterpret_cast<void*>(fn)); }
    template <class F> F procOf(DWORD value) const { return reinterpret_cast<F>(procOf(value)); }

  private:
    // A selector no segment uses, so a proc value never reads as data.
    static constexpr WORD kSelector = 0xFFF7;
    std::vector<void*> procs_;
    std::unordered_map<void*, DWORD> values_;
};

} // namespace win16::user
