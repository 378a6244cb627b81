#include "entry_block.h"

// The first block of a chain holds this many entries; each further block twice as many as the one
// before, up to 64 KiB.
#define FIRST_BLOCK_ENTRIES 8
#define MAX_BLOCK_BYTES 0x10000UL

static HGLOBAL BlockOf(SEGPTR entry) {
    return LOWORD(GlobalHandle(SELECTOROF(entry)));
}

SEGPTR AllocEntry(SEGPTR last, WORD size) {
    DWORD blockBytes = (DWORD)FIRST_BLOCK_ENTRIES * size;
    if (last != 0) {
        DWORD lastBlockBytes = GlobalSize(BlockOf(last));
        if ((DWORD)OFFSETOF(last) + 2UL * size <= lastBlockBytes) return last + size;
        blockBytes = 2 * lastBlockBytes;
    }
    if (blockBytes > MAX_BLOCK_BYTES) blockBytes = MAX_BLOCK_BYTES / size * size;

    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, blockBytes);
    if (block == 0) return 0;
    FarPtr<void> entry = GlobalLock(block);
    if (entry.isNull()) {
        GlobalFree(block);
        return 0;
    }
    return entry.value();
}

void FreeEntry(SEGPTR entry, SEGPTR next) {
    if (next != 0 && SELECTOROF(next) == SELECTOROF(entry)) return;
    HGLOBAL block = BlockOf(entry);
    GlobalUnlock(block);
    GlobalFree(block);
}
