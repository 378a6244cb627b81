// Resources: string tables, menus, dialogs and icons compiled by win16-rc and attached to a module
// instance. Names and types are texts (compared without regard to case; "#12" is the number 12) or
// numbers made with MAKEINTRESOURCE; the RT_ numbers may also be passed as they are.
#pragma once

#include <cstddef>
#include <span>

#include "win16/farptr.h"
#include "win16/types.h"

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
#endif

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
inline HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, int type) {
    return FindResource(hInstance, lpName, MAKEINTRESOURCE(type));
}
// The resource's data in a far block, which stays until the last FreeResource of it.
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
FarPtr<void> LockResource(HGLOBAL hResData);
#define UnlockResource(h) GlobalUnlock(h)
// FALSE when the block was freed (or still has loads), TRUE when it came from no LoadResource.
BOOL FreeResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);

// Copies string uID, cut to nBufferMax - 1 characters, and a NUL. Answers the characters copied; 0 for
// a missing id (the buffer then holds an empty text) or a buffer of no size (nothing is written).
INT LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, INT nBufferMax);
// The same into far memory; a buffer that leaves its segment faults as on Windows.
INT LoadString(HINSTANCE hInstance, UINT uID, FarPtr<char> lpBuffer, INT nBufferMax);

namespace win16 {

// Attaches a resource image (the bytes win16_add_resources links in) to an instance. The bytes are
// checked and copied; FALSE for a bad image.
BOOL AttachResources(HINSTANCE hInstance, const BYTE* image, std::size_t size);
void DetachResources(HINSTANCE hInstance);

// For the menu, dialog and icon code: a resource's raw bytes (empty when there is none).
std::span<const BYTE> ResourceBytes(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
inline std::span<const BYTE> ResourceBytes(HINSTANCE hInstance, LPCSTR lpName, int type) {
    return ResourceBytes(hInstance, lpName, MAKEINTRESOURCE(type));
}
// A far copy of a resource, as FindResource and LoadResource make it: lock it with LockResource, end it
// with FreeResource. 0 when there is none.
HGLOBAL LoadResourceCopy(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
inline HGLOBAL LoadResourceCopy(HINSTANCE hInstance, LPCSTR lpName, int type) {
    return LoadResourceCopy(hInstance, lpName, MAKEINTRESOURCE(type));
}
// The bitmap (BITMAPINFOHEADER, colours, XOR and AND masks) of an icon's best image: 32 by 32 in 16
// colours when the icon has one, else its first.
std::span<const BYTE> IconImageBytes(HINSTANCE hInstance, LPCSTR lpName);

} // namespace win16

// What a module's generated resource source defines (see tools/rc/README.md).
extern "C" const unsigned char* win16_module_resources(std::size_t* size);
