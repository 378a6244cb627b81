// Detail texts of random messages whose lParam points into random far memory: no host memory error, no
// far access outside a segment (a GeneralProtectionFault escaping is a failure), and every text ends
// inside its 512-byte block.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "detail_text.h"
#include "families.h"
#include "kernel/kernel.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t byte() { return size ? (--size, *data++) : 0; }
    WORD word()
    {
        WORD lo = byte();
        return static_cast<WORD>(lo | byte() << 8);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    win16::kernel::Kernel kernel;
    Input in{data, size};
    UINT message = in.word() % 1100; // every family, and the first numbers from WM_USER up
    WPARAM wParam = in.word();
    WORD lParamOffset = in.word();
    BYTE target = in.byte();

    // Up to four segments of the sizes and bytes the input gives. Their selectors are the same on every
    // run, so pointers inside the records can be found by the fuzzer.
    std::vector<WORD> selectors;
    for (int i = 0; i < 4 && in.size; ++i) {
        DWORD length = 1 + in.byte() % 64;
        if (length > in.size) length = static_cast<DWORD>(in.size);
        if (length == 0) break;
        HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, length);
        if (!block) break;
        FarPtr<BYTE> p = GlobalLock(block);
        std::memcpy(win16::FarResolve(p.value(), length, win16::Access::Write), in.data, length);
        in.data += length;
        in.size -= length;
        selectors.push_back(p.selector());
    }
    // lParam: into one of the segments, or the raw value (null, an atom, no segment at all).
    LPARAM lParam = target < selectors.size() * 60 && !selectors.empty()
                        ? static_cast<LPARAM>(MAKELP(selectors[target % selectors.size()], lParamOffset % 80))
                        : MAKELPARAM(lParamOffset, target);

    HGLOBAL detailBlock = GlobalAlloc(0, DETAIL_SIZE);
    FarPtr<char> detail = GlobalLock(detailBlock);
    BYTE* bytes = win16::FarResolve(detail.value(), DETAIL_SIZE, win16::Access::Write);
    std::memset(bytes, 'X', DETAIL_SIZE);
    try {
        FormatDetail(detail, message, wParam, lParam);
    } catch (const win16::GeneralProtectionFault&) {
        std::abort(); // the description read outside a segment
    }
    if (!std::memchr(bytes, 0, DETAIL_SIZE)) std::abort();
    return 0;
}
