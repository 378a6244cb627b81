// Atoms: 16-bit numbers that stand for names, in a local table of the caller's instance (a library's
// own when a library calls) or in the one global table that every task shares. Names are up to 255
// characters and match in any letter case; the case first added is the one kept. String atoms lie in
// 0xC000..0xFFFF; integer atoms (1..0xBFFF, written "#123" or MAKEINTATOM(123)) stand for themselves.
#pragma once

#include <cstdint>

#include "win16/types.h"

#define MAXINTATOM 0xC000
// An integer atom where a name is expected: a "pointer" whose value fits in 16 bits.
#define MAKEINTATOM(i) ((LPCSTR)(uintptr_t)((WORD)(i)))

// Sizes the caller's local table before its first atom; TRUE (the size only tunes the lookup).
BOOL InitAtomTable(int cTableEntries);
// The name's atom, with one use more; 0 for an empty or overlong name, an integer atom of 0 or from
// 0xC000 up, or a full table.
ATOM AddAtom(LPCSTR lpszString);
// The name's atom, no use counted; 0 when the name is not there.
ATOM FindAtom(LPCSTR lpszString);
// One use fewer; the name goes with its last use. 0 on success, the atom itself when it names nothing.
ATOM DeleteAtom(ATOM atm);
// Copies the name ("#123" for an integer atom), cut to cbBuffer - 1 characters and ended by a NUL; the
// characters copied, 0 for an unknown atom or no room.
UINT GetAtomName(ATOM atm, LPSTR lpszBuffer, int cbBuffer);

ATOM GlobalAddAtom(LPCSTR lpszString);
ATOM GlobalFindAtom(LPCSTR lpszString);
ATOM GlobalDeleteAtom(ATOM atm);
UINT GlobalGetAtomName(ATOM atm, LPSTR lpszBuffer, int cbBuffer);
