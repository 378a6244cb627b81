// A logical palette: the program's entries and, once realized on a palette screen, the system palette
// index each entry maps to.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/gdi.h"
#include "win16/palette.h"

namespace win16::gdi {

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
    std::vector<BYTE> mapping; // system index per entry, valid while mappedEpoch is the system's
    uint64_t mappedEpoch = 0;  // 0: never realized, or changed since
    bool background = false;   // the last realization was in the background

    bool mapped(uint64_t epoch) const { return mappedEpoch != 0 && mappedEpoch == epoch; }
    void unmap() { mappedEpoch = 0; }
};

} // namespace win16::gdi
