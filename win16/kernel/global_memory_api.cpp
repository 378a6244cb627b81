// The global memory functions programs call, on the current kernel's heap.
#include "win16/kernel.h"

#include "kernel/kernel.h"

namespace {
win16::kernel::GlobalHeap& heap() {
    return win16::kernel::Kernel::current().globalHeap();
}
} // namespace

HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes) {
    return heap().alloc(uFlags, dwBytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL hglb, DWORD dwBytes, UINT uFlags) {
    return heap().reAlloc(hglb, dwBytes, uFlags);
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
