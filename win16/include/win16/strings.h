// String functions on host texts and on far texts, and wsprintf.
//
// A far text is read no further than its segment's end and written no further than the destination
// segment's end: a text that runs off its segment, or a copy that would not fit, raises
// GeneralProtectionFault before anything is written, as the 16-bit system faults on the access. A null
// pointer, host or far, faults the same way.
#pragma once

#include "win16/farptr.h"
#include "win16/types.h"
#include "win16/wsprintf.h"

INT lstrlen(LPCSTR lpsz);
INT lstrlen(FarPtr<const char> lpsz);

LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcpy(LPSTR dst, FarPtr<const char> src);
FarPtr<char> lstrcpy(FarPtr<char> dst, LPCSTR src);
FarPtr<char> lstrcpy(FarPtr<char> dst, FarPtr<const char> src);

// Copies at most cchMax - 1 characters and a NUL; cchMax <= 0 writes nothing.
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int cchMax);
LPSTR lstrcpyn(LPSTR dst, FarPtr<const char> src, int cchMax);
FarPtr<char> lstrcpyn(FarPtr<char> dst, LPCSTR src, int cchMax);
FarPtr<char> lstrcpyn(FarPtr<char> dst, FarPtr<const char> src, int cchMax);

LPSTR lstrcat(LPSTR dst, LPCSTR src);
LPSTR lstrcat(LPSTR dst, FarPtr<const char> src);
FarPtr<char> lstrcat(FarPtr<char> dst, LPCSTR src);
FarPtr<char> lstrcat(FarPtr<char> dst, FarPtr<const char> src);

// Dictionary order in the Windows ANSI character set: letters compare by their letter first, and only
// texts equal but for case are told apart, lower case first ("a" < "A" < "b"). Answers -1, 0 or 1.
INT lstrcmp(LPCSTR a, LPCSTR b);
INT lstrcmp(LPCSTR a, FarPtr<const char> b);
INT lstrcmp(FarPtr<const char> a, LPCSTR b);
INT lstrcmp(FarPtr<const char> a, FarPtr<const char> b);
// As lstrcmp, ignoring case.
INT lstrcmpi(LPCSTR a, LPCSTR b);
INT lstrcmpi(LPCSTR a, FarPtr<const char> b);
INT lstrcmpi(FarPtr<const char> a, LPCSTR b);
INT lstrcmpi(FarPtr<const char> a, FarPtr<const char> b);

// Convert in place and return the text. A far "pointer" whose selector is 0 carries one character in its
// low byte instead, and the converted character comes back the same way.
LPSTR AnsiUpper(LPSTR lpsz);
FarPtr<char> AnsiUpper(FarPtr<char> lpsz);
LPSTR AnsiLower(LPSTR lpsz);
FarPtr<char> AnsiLower(FarPtr<char> lpsz);
// One character each way; never past the terminating NUL nor before the text's start.
LPSTR AnsiNext(LPCSTR lpsz);
FarPtr<char> AnsiNext(FarPtr<const char> lpsz);
LPSTR AnsiPrev(LPCSTR lpszStart, LPCSTR lpszCurrent);
FarPtr<char> AnsiPrev(FarPtr<const char> lpszStart, FarPtr<const char> lpszCurrent);
