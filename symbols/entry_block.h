// The memory of list entries: one zero-filled global block per entry, locked while the entry lives.
#pragma once

#include <windows.h>

// Allocates and locks a zero-filled block of size bytes; 0 when no memory is left.
SEGPTR AllocEntryBlock(DWORD size);
// Unlocks and frees the block that entry lies in, found from its selector.
void FreeEntryBlock(SEGPTR entry);
