// Initialization files as Windows 3.1 offers them: WIN.INI (the Profile functions) and private .INI
// files, and the directories Windows keeps them in. Section and key names match in any letter case.
#pragma once

#include "win16/types.h"

// The key's value, or lpszDefault ("" when NULL) when the file, section or key is missing, copied
// with at most cbReturnBuffer - 1 characters and a NUL; the number of characters copied. With a NULL
// key: every key of the section, each ended by a NUL and the list by another; when they do not fit,
// the list is cut and ends in two NULs and cbReturnBuffer - 2 is answered.
INT GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                     INT cbReturnBuffer);
// The value's leading decimal digits; 0 when it starts with none; nDefault when the key is missing.
UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault);
// Sets a key (the section is made when missing); a NULL value removes the key, a NULL key the whole
// section. FALSE when the file cannot be written, and for a name or value with a line break in it,
// which could not be read back as written.
BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString);

// The same for a private file: a name without a drive or a backslash is in the Windows directory.
INT GetPrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault, LPSTR lpszReturnBuffer,
                            INT cbReturnBuffer, LPCSTR lpszFilename);
UINT GetPrivateProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, INT nDefault, LPCSTR lpszFilename);
BOOL WritePrivateProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszString, LPCSTR lpszFilename);

// "C:\WINDOWS" and "C:\WINDOWS\SYSTEM" unless the session chose another place; made when missing.
// The length copied without the NUL, or the size needed (with the NUL) when cbSysPath is too small.
UINT GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath);
UINT GetSystemDirectory(LPSTR lpszSysPath, UINT cbSysPath);
