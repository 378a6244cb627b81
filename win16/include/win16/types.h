// Windows 3.1 scalar types, handles and the macros that take values apart.
// Widths are the 16-bit platform's: UINT, WPARAM and every handle are 16 bits; LPARAM, LRESULT and DWORD 32.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define CDECL
#define WINAPI
#define CALLBACK
#define _export
#define EXPORT
#define VOID void

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint16_t UINT;
typedef int16_t INT;
typedef int16_t BOOL;
typedef int32_t LONG;
typedef char CHAR;
typedef int16_t SHORT;
typedef uint16_t ATOM;

// Host-side pointers for arguments passed straight to an API function (texts, buffers, records).
// Anything that travels in a message, a window word or item data is a far pointer (SEGPTR, FarPtr<T>).
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* PSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef INT* LPINT;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;

// A 32-bit segmented pointer value: selector in the high word, offset in the low word.
typedef DWORD SEGPTR;

typedef WORD WPARAM;
typedef LONG LPARAM;
typedef LONG LRESULT;

typedef WORD HANDLE;
typedef WORD HWND;
typedef WORD HINSTANCE;
typedef WORD HMODULE;
typedef WORD HTASK;
typedef WORD HGLOBAL;
typedef WORD HLOCAL;
typedef int16_t HFILE; // signed, so HFILE_ERROR compares as -1
typedef WORD HMENU;
typedef WORD HICON;
typedef WORD HCURSOR;
typedef WORD HDC;
typedef WORD HGDIOBJ;
typedef WORD HBRUSH;
typedef WORD HPEN;
typedef WORD HFONT;
typedef WORD HBITMAP;
typedef WORD HRGN;
typedef WORD HPALETTE;
typedef WORD HRSRC;
typedef WORD HACCEL;
typedef WORD HHOOK_HANDLE;
typedef DWORD HHOOK; // Windows 3.1 hook handles are 32-bit values
typedef DWORD COLORREF;

#define TRUE 1
#define FALSE 0
#ifndef NULL
#define NULL 0
#endif

#define LOBYTE(w) ((BYTE)((WORD)(w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | ((WORD)((BYTE)(hi))) << 8))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)MAKELONG(lo, hi))
#define SELECTOROF(lp) HIWORD((DWORD)(lp))
#define OFFSETOF(lp) LOWORD((DWORD)(lp))
#define MAKELP(sel, off) ((SEGPTR)MAKELONG(off, sel))

#pragma pack(push, 1)
struct POINT {
    INT x;
    INT y;
};
struct RECT {
    INT left;
    INT top;
    INT right;
    INT bottom;
};
struct SIZE {
    INT cx;
    INT cy;
};
#pragma pack(pop)
typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef SIZE* LPSIZE;

static_assert(sizeof(POINT) == 4 && sizeof(RECT) == 8, "records keep the 16-bit layout");
