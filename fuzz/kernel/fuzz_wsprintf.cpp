// wsprintf on any format and any far memory: a result inside the bound, or a fault, nothing else.
//
// Input: one byte of segment size, the segment's bytes, then the format. Arguments are the same nine
// values every run: far pointers into the segment at several offsets, past it and unmapped, and
// integers of both widths and signs.
#include <cstdint>
#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "win16/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    size_t segSize = 1 + data[0] % 64;
    if (size < 1 + segSize) return 0;
    static win16::kernel::Kernel kernel; // one for the whole run; each input frees its segments
    WORD sel = kernel.selectors().allocate(static_cast<DWORD>(segSize), win16::kernel::SegmentKind::Tool);
    std::memcpy(win16::FarResolve(MAKELP(sel, 0), static_cast<DWORD>(segSize), win16::Access::Write),
                data + 1, segSize);
    std::string format(reinterpret_cast<const char*>(data + 1 + segSize), size - 1 - segSize);

    const SEGPTR inside = MAKELP(sel, 0), middle = MAKELP(sel, segSize / 2), end = MAKELP(sel, segSize);
    const SEGPTR unmapped = MAKELP(sel + 8, 0);
    auto args = win16::MakeFormatArgs(inside, FarPtr<char>(middle), "host", WORD{0x8000}, INT{-1}, LONG{-7},
                                      DWORD{end}, unmapped, static_cast<LPCSTR>(nullptr));

    char host[32];
    std::memset(host, 0x55, sizeof host);
    try {
        int n = win16::FormatInto(host, 24, format.c_str(), args);
        if (n < 0 || n > 23 || host[n] != '\0' || host[24] != 0x55) __builtin_trap();
    } catch (const win16::GeneralProtectionFault&) {
    }
    if (host[24] != 0x55) __builtin_trap();
    try {
        // Into the segment itself: the format may read the text it is overwriting.
        int n = wvsprintf(FarPtr<char>(middle), format.c_str(), args);
        if (n < 0 || static_cast<size_t>(n) >= segSize - segSize / 2) __builtin_trap();
    } catch (const win16::GeneralProtectionFault&) {
    }
    kernel.selectors().free(sel);
    return 0;
}
