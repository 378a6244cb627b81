// DOS files as Windows 3.1 offers them. Paths are DOS paths ("C:\DIR\FILE.TXT", either slash, any letter
// case) on drives mapped to host directories; relative paths start from the task's current directory, and
// ".." never climbs above a drive's root. Names are not held to 8.3. File handles are small numbers.
#pragma once

#include "win16/farptr.h"
#include "win16/types.h"

#define OFS_MAXPATHNAME 128

#pragma pack(push, 1)
struct OFSTRUCT {
    BYTE cBytes;     // size of this record
    BYTE fFixedDisk; // nonzero: the file is on a fixed disk (always, here)
    UINT nErrCode;   // DOS error code when OpenFile fails
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME]; // fully qualified, upper-case DOS path
};
#pragma pack(pop)
typedef OFSTRUCT* LPOFSTRUCT;
static_assert(sizeof(OFSTRUCT) == 136, "OFSTRUCT keeps the 16-bit layout");

// Opens an existing file with OF_READ, OF_WRITE or OF_READWRITE (share flags are accepted and ignored).
HFILE _lopen(LPCSTR lpPathName, INT iReadWrite);
// Creates a file, or empties an existing one, and opens it for reading and writing.
HFILE _lcreat(LPCSTR lpPathName, INT iAttribute);
// Bytes read (0 at the end of the file), or HFILE_ERROR.
UINT _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes);
// Bytes written, or HFILE_ERROR. Writing 0 bytes sets the file's length to the current position.
UINT _lwrite(HFILE hFile, LPCVOID lpBuffer, UINT uBytes);
// Far buffers: HFILE_ERROR when [lpBuffer, lpBuffer + uBytes) is not inside one segment (writable, for
// _lread), and nothing is transferred.
UINT _lread(HFILE hFile, FarPtr<void> lpBuffer, UINT uBytes);
UINT _lwrite(HFILE hFile, FarPtr<void> lpBuffer, UINT uBytes);
// Moves from the start (0), the current position (1) or the end (2); the new position, or -1.
LONG _llseek(HFILE hFile, LONG lOffset, INT iOrigin);
// 0, or HFILE_ERROR for a handle that is not open.
HFILE _lclose(HFILE hFile);
// OF_READ, OF_WRITE, OF_READWRITE, OF_CREATE, OF_EXIST (open, then close again), OF_PARSE (only fill
// in the path), OF_DELETE. A name is looked for in the current directory only (there is no search path).
// Fills lpReOpenBuff, szPathName with the fully qualified path; HFILE_ERROR with nErrCode on failure.
HFILE OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT uStyle);

namespace win16 {

// Maps drive `letter` to a host directory (C: is the directory the process started in); false when the
// directory does not exist.
bool MapDrive(char letter, const char* hostDirectory);
// The current task's current directory ("C:\SAMPLES") into buffer; its length, or 0 if it does not fit.
UINT GetCurrentDirectory(char* buffer, UINT size);
// Changes the current task's current directory; false when the directory does not exist.
bool SetCurrentDirectory(const char* dosPath);

} // namespace win16
