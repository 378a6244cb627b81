// CLIPVIEW's clipboard files (*.CLP): the formats on the clipboard, each with its id, its name and its
// bytes. All numbers are little-endian:
//
//     4 bytes   "CLPF"
//     2 bytes   version, 1
//     2 bytes   the number of formats, 1 to CLP_MAX_FORMATS
//     then for each format:
//     2 bytes   the format's id
//     1 byte    the length of its name, 0 to CLP_NAME_MAX - 1; then the name, without an end
//     4 bytes   the length of its data, up to CLP_DATA_MAX; then the data
//
// The file ends with the last format's data. Only formats whose data is bytes in a global block are
// kept: the text, data and DIB formats, and registered ones (ids from 0xC000), which are found again by
// their name since a registered id belongs to one session. Bitmaps, palettes, pictures, owner display
// and the private and GDI object ranges hold handles, which mean nothing in a file. A file is refused
// when it is longer than CLP_FILE_MAX, has anything else in its header, a format outside those, the same
// format twice, a registered format without a name, a name with a control character, or a length that
// runs past its end. Nothing here calls the system, so the reader runs anywhere.
#pragma once

#include <windows.h>

#define CLP_FILE_MAX 262144L
#define CLP_DATA_MAX 65000L
#define CLP_MAX_FORMATS 32
#define CLP_NAME_MAX 64
#define CLP_FIRST_REGISTERED 0xC000

typedef struct tagCLPENTRY {
    UINT id;
    char name[CLP_NAME_MAX]; // ended
    DWORD offset;            // where its data starts in the file
    DWORD size;
} CLPENTRY;

typedef struct tagCLPDIR {
    int count;
    CLPENTRY entries[CLP_MAX_FORMATS];
} CLPDIR;

// TRUE for the formats a file keeps.
BOOL ClipFormatKept(UINT id);
// The formats of the file in data[0..length); FALSE when it is refused (dir is then empty).
BOOL ReadClipFile(const BYTE* data, DWORD length, CLPDIR* dir);

// Builds a file in a buffer of the caller's: begin, add each format, end.
typedef struct tagCLPWRITER {
    BYTE* buffer;
    DWORD size;
    DWORD length;
    int count;
} CLPWRITER;

void BeginClipFile(CLPWRITER* writer, BYTE* buffer, DWORD size);
// Room for a format's size bytes of data, which the caller fills; NULL when the format is not kept,
// its name does not do, its data is too long or the buffer or the count is full.
BYTE* AddClipFormat(CLPWRITER* writer, UINT id, LPCSTR name, DWORD size);
// The file's length, 0 when it holds no format.
DWORD EndClipFile(CLPWRITER* writer);
