// The memory of list entries. Entries are carved from zero-filled global blocks, kept locked while
// they hold entries: one selector per entry would run out of selectors (8191 in all, shared by the
// whole system) after a few thousand names, so a block holds as many entries of one chain as fit,
// its blocks growing from a few entries to 64 KiB. A block belongs to one chain and holds
// consecutive entries of it, so a chain is freed by walking it and freeing each block as the walk
// leaves it.
#pragma once

#include <windows.h>

// A zero-filled entry of size bytes for the chain whose last entry is last (0 for an empty chain):
// the slot after last when its block has room, else the first slot of a new block. 0 when no memory
// is left.
SEGPTR AllocEntry(SEGPTR last, WORD size);
// Releases entry, the one before next in its chain (next 0 at the end): its block is freed with the
// last entry in it.
void FreeEntry(SEGPTR entry, SEGPTR next);
