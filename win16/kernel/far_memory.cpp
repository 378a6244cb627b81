// The far-pointer contract of win16/farptr.h, answered by the active selector table.
#include <algorithm>
#include <cstring>

#include "kernel/selector_table.h"

namespace win16 {

using kernel::SelectorTable;

namespace far_detail {

const FarDescriptor* activeDescriptors = nullptr;

void fault(SEGPTR address, DWORD length, Access access) {
    throw GeneralProtectionFault(address, length, access);
}

} // namespace far_detail

DWORD FarBytesLeft(SEGPTR address) noexcept {
    const SelectorTable* table = SelectorTable::active();
    return table ? table->bytesLeft(SELECTOROF(address), OFFSETOF(address)) : 0;
}

int FarReadText(SEGPTR address, char* dst, int maxChars) noexcept {
    if (maxChars < 0) maxChars = 0;
    DWORD left = FarBytesLeft(address);
    if (left == 0) {
        dst[0] = '\0';
        return -1;
    }
    const BYTE* src = FarTryResolve(address, left, Access::Read);
    DWORD n = std::min<DWORD>(left, static_cast<DWORD>(maxChars));
    const void* nul = std::memchr(src, 0, n);
    if (nul) n = static_cast<DWORD>(static_cast<const BYTE*>(nul) - src);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return static_cast<int>(n);
}

} // namespace win16

BOOL IsBadReadPtr(SEGPTR lp, UINT cb) {
    return win16::FarTryResolve(lp, cb, win16::Access::Read) == nullptr;
}

BOOL IsBadWritePtr(SEGPTR lp, UINT cb) {
    return win16::FarTryResolve(lp, cb, win16::Access::Write) == nullptr;
}

// Bad unless a NUL lies within the first cchMax characters or the whole cchMax characters are readable.
BOOL IsBadStringPtr(SEGPTR lp, UINT cchMax) {
    DWORD left = win16::FarBytesLeft(lp);
    if (left == 0) return cchMax != 0 || win16::FarTryResolve(lp, 0, win16::Access::Read) == nullptr;
    if (left >= cchMax) return FALSE;
    const BYTE* p = win16::FarTryResolve(lp, left, win16::Access::Read);
    return std::memchr(p, 0, left) == nullptr;
}
