// The global memory functions programs call, on the current kernel's heap.
#include "win16/kernel.h"

#include "kernel/kernel.h"
#include "win16/constants.h"

namespace {
win16::kernel::GlobalHeap& heap() {
    return win16::kernel::Kernel::current().globalHeap();
}
} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes) {
    // A shared block belongs to the module whose code asks for it, as Windows 3.1 decides by the
    // caller's code segment: a library's outlives the task it was called in.
    HMODULE sharing = 0;
    if (uFlags & GMEM_DDESHARE)
        sharing = win16::kernel::Kernel::current().sharingModule(__builtin_return_address(0));
    return heap().alloc(uFlags, dwBytes, sharing);
}

HGLOBAL GlobalReAlloc(HGLOBAL hglb, DWORD dwBytes, UINT uFlags) {
    HMODULE sharing = 0;
    if ((uFlags & GMEM_MODIFY) && (uFlags & GMEM_DDESHARE))
        sharing = win16::kernel::Kernel::current().sharingModule(__builtin_return_address(0));
    return heap().reAlloc(hglb, dwBytes, uFlags, sharing);
}

HGLOBAL GlobalFree(HGLOBAL hglb) {
    return heap().free(hglb);
}

FarPtr<void> GlobalLock(HGLOBAL hglb) {
    return heap().lock(hglb);
}

BOOL GlobalUnlock(HGLOBAL hglb) {
    return heap().unlock(hglb);
}

DWORD GlobalSize(HGLOBAL hglb) {
    return heap().size(hglb);
}

UINT GlobalFlags(HGLOBAL hglb) {
    return heap().flags(hglb);
}

DWORD GlobalHandle(WORD wSel) {
    return heap().handleOf(wSel);
}
