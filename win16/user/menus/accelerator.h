// Accelerator tables as Windows 3.1 stores them: five-byte entries (BYTE flags, WORD key, WORD command),
// the last one marked with 0x80. A loaded table is a global block holding them; the reader stops at the
// block's end whether or not it met the mark.
#pragma once

#include <span>
#include <vector>

#include "win16/types.h"

namespace win16::user {

struct Accelerator {
    BYTE flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
    WORD key = 0;   // a virtual key with FVIRTKEY, else a character
    WORD command = 0;
};

std::vector<Accelerator> ReadAccelerators(std::span<const BYTE> bytes);

// The entry a keyboard message matches; nullptr for none. shift, control and alt are the states of the
// moment (alt also follows from a WM_SYS message).
const Accelerator* MatchAccelerator(const std::vector<Accelerator>& table, UINT message, WPARAM key,
                                    bool shift, bool control, bool alt);

} // namespace win16::user
