// The string functions on far texts of any content and placement: results within the segments or a fault.
//
// Input: two segment sizes, then the bytes of both segments; offsets come from the first bytes.
#include <cstdint>
#include <cstring>

#include "kernel/kernel.h"
#include "win16/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    size_t sizeA = 1 + data[0] % 48, sizeB = 1 + data[1] % 48;
    WORD offA = data[2] % (sizeA + 2), offB = data[3] % (sizeB + 2);
    data += 4;
    size -= 4;
    if (size < sizeA + sizeB) return 0;
    static win16::kernel::Kernel kernel; // one for the whole run; each input frees its segments
    auto& table = kernel.selectors();
    WORD a = table.allocate(static_cast<DWORD>(sizeA), win16::kernel::SegmentKind::Tool);
    WORD b = table.allocate(static_cast<DWORD>(sizeB), win16::kernel::SegmentKind::Tool,
                            (data[0] & 1) ? win16::kernel::Protection::Writable
                                          : win16::kernel::Protection::ReadOnly);
    std::memcpy(win16::FarResolve(MAKELP(a, 0), static_cast<DWORD>(sizeA), win16::Access::Read), data, sizeA);
    std::memcpy(win16::FarResolve(MAKELP(b, 0), static_cast<DWORD>(sizeB), win16::Access::Read), data + sizeA,
                sizeB);
    FarPtr<char> pa(MAKELP(a, offA)), pb(MAKELP(b, offB));

    char host[64];
    auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const win16::GeneralProtectionFault&) {
        }
    };
    guarded([&] { lstrlen(pa); });
    guarded([&] { lstrcmp(pa, pb); });
    guarded([&] { lstrcmpi(pb, "Some Text"); });
    guarded([&] { lstrcpyn(host, pa, sizeof host); });
    guarded([&] { lstrcpy(pb, pa); });
    guarded([&] { lstrcat(pa, pb); });
    guarded([&] { lstrcpyn(pa, pb, data[0]); });
    guarded([&] { AnsiUpper(pb); });
    guarded([&] { AnsiNext(FarPtr<const char>(pa)); });
    int n = win16::FarReadText(pa.value(), host, sizeof host - 1);
    if (n > static_cast<int>(sizeof host - 1) || host[n < 0 ? 0 : n] != '\0') __builtin_trap();
    IsBadStringPtr(pb, data[1]);
    table.free(a);
    table.free(b);
    return 0;
}
