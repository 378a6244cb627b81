// The codes a WH_MSGFILTER hook is called with, to tell which modal loops pass their messages through
// the filter. A test clears filterCodes, sets RecordFilter as filterHook and unhooks it when done.
#pragma once

#include <vector>

#include "win16/user.h"

namespace win16::testing {

inline std::vector<INT> filterCodes;
inline HHOOK filterHook = 0;

inline LRESULT CALLBACK RecordFilter(INT code, WPARAM wParam, LPARAM lParam) {
    filterCodes.push_back(code);
    return CallNextHookEx(filterHook, code, wParam, lParam);
}

} // namespace win16::testing
