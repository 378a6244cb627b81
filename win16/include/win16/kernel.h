// Global memory as Windows 3.1 offers it. Blocks are segments of up to 64 KiB; GlobalLock gives a far
// pointer to the block's first byte, which stays valid until the block is freed.
#pragma once

#include "win16/farptr.h"
#include "win16/types.h"

// 0 when the block cannot be made (size 0 or above 64 KiB, no selector left). A block belongs to the
// task that allocates it and goes when that task ends; a GMEM_DDESHARE block belongs to the module whose
// code allocates it (a library's own when a library asks) and goes when that module is unloaded. Any
// task may read, write and free any block.
HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes);
// Resizes in place (the handle and selector stay); with GMEM_MODIFY changes GMEM_DISCARDABLE and
// GMEM_DDESHARE only. 0 on failure, and the block is then unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL hglb, DWORD dwBytes, UINT uFlags);
// 0 on success; the handle itself when it names no block or a locked moveable block.
HGLOBAL GlobalFree(HGLOBAL hglb);
// Moveable blocks count locks (up to 255); fixed blocks keep none, as in protected mode.
FarPtr<void> GlobalLock(HGLOBAL hglb);
// TRUE while the block is still locked afterwards.
BOOL GlobalUnlock(HGLOBAL hglb);
DWORD GlobalSize(HGLOBAL hglb);
// Lock count in the low byte, GMEM_DISCARDABLE and GMEM_DDESHARE.
UINT GlobalFlags(HGLOBAL hglb);
// The handle of the block whose selector is wSel in the low word, the selector in the high word; 0 when
// wSel is not a global block.
DWORD GlobalHandle(WORD wSel);

// Windows 3.10 on MS-DOS 5.0: the Windows version in the low word (major in the low byte, minor in the
// high byte: 0x0A03), the DOS version in the high word (major in the high byte).
DWORD GetVersion();
