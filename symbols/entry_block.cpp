#include "entry_block.h"

SEGPTR AllocEntryBlock(DWORD size) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, size);
    if (block == 0) return 0;
    FarPtr<void> entry = GlobalLock(block);
    if (entry.isNull()) {
        GlobalFree(block);
        return 0;
    }
    return entry.value();
}

void FreeEntryBlock(SEGPTR entry) {
    HGLOBAL block = LOWORD(GlobalHandle(SELECTOROF(entry)));
    GlobalUnlock(block);
    GlobalFree(block);
}
