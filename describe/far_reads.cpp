// Bounded reads of what lParam points to; see far_reads.h for the markers.
#include "far_reads.h"

#include <cstring>

#include "detail_text.h"

BOOL ReadFarRecord(SEGPTR address, LPVOID record, UINT size) {
    if (address == 0) return FALSE;
    const BYTE* bytes = win16::FarTryResolve(address, size, win16::Access::Read);
    if (!bytes) return FALSE;
    std::memcpy(record, bytes, size);
    return TRUE;
}

void ReadFarText(SEGPTR address, LPSTR dst, int size, UINT maxBytes) {
    if (!dst || size <= 0) return;
    dst[0] = '\0';
    if (address == 0) {
        AppendText(dst, size, TEXT_NULL);
        return;
    }
    int maxChars = size - 1;
    if (static_cast<UINT>(maxChars) > maxBytes) maxChars = static_cast<int>(maxBytes);
    if (maxChars == 0) return;
    if (win16::FarReadText(address, dst, maxChars) < 0) {
        dst[0] = '\0';
        AppendText(dst, size, TEXT_UNREADABLE);
    }
}

void ReadFarClassName(SEGPTR address, LPSTR dst, int size) {
    if (address != 0 && SELECTOROF(address) == 0) {
        FormatText(dst, size, "#%u", OFFSETOF(address));
        return;
    }
    ReadFarText(address, dst, size);
}

void WriteUnreadableRecord(LPSTR detail, LPARAM lParam) {
    FormatDetailLine(detail, TEXT_UNREADABLE " lParam = %ld", lParam);
}
