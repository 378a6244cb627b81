// The resource functions over the kernel's ResourceRegistry.
#include <algorithm>
#include <cstring>

#include "kernel/kernel.h"
#include "win16/files.h"
#include "win16/kernel.h"
#include "win16/resources.h"

using win16::kernel::Kernel;
using win16::kernel::ResourceName;
using win16::kernel::ResourceRegistry;

namespace {

ResourceRegistry& Registry() {
    return Kernel::current().resources();
}

} // namespace

HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType) {
    return Registry().findHandle(hInstance, ResourceName::fromArgument(lpType),
                                 ResourceName::fromArgument(lpName));
}

HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo) {
    return Registry().load(hInstance, hResInfo);
}

FarPtr<void> LockResource(HGLOBAL hResData) {
    return hResData ? GlobalLock(hResData) : FarPtr<void>();
}

BOOL FreeResource(HGLOBAL hResData) {
    return Registry().free(hResData) ? FALSE : TRUE;
}

DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo) {
    auto* r = Registry().resource(hInstance, hResInfo);
    return r ? static_cast<DWORD>(r->data.size()) : 0;
}

INT LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, INT nBufferMax) {
    if (!lpBuffer || nBufferMax <= 0) return 0;
    auto text = Registry().string(hInstance, uID);
    std::size_t n = text ? std::min<std::size_t>(text->size(), static_cast<std::size_t>(nBufferMax - 1)) : 0;
    if (n) std::memcpy(lpBuffer, text->data(), n);
    lpBuffer[n] = 0;
    return static_cast<INT>(n);
}

INT LoadString(HINSTANCE hInstance, UINT uID, FarPtr<char> lpBuffer, INT nBufferMax) {
    if (lpBuffer.isNull() || nBufferMax <= 0) return 0;
    char text[256];
    INT n = LoadString(hInstance, uID, text, std::min<INT>(nBufferMax, sizeof text));
    std::memcpy(win16::FarResolve(lpBuffer.value(), static_cast<DWORD>(n + 1), win16::Access::Write), text,
                n + 1);
    return n;
}

namespace win16 {

BOOL AttachResources(HINSTANCE hInstance, const BYTE* image, std::size_t size) {
    if (!image) return FALSE;
    return Registry().attach(hInstance, std::span(image, size)) ? TRUE : FALSE;
}

void DetachResources(HINSTANCE hInstance) {
    Registry().detach(hInstance);
}

std::span<const BYTE> ResourceBytes(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType) {
    auto* r =
        Registry().find(hInstance, ResourceName::fromArgument(lpType), ResourceName::fromArgument(lpName));
    return r ? r->data : std::span<const BYTE>();
}

HGLOBAL LoadResourceCopy(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType) {
    return LoadResource(hInstance, FindResource(hInstance, lpName, lpType));
}

std::span<const BYTE> IconImageBytes(HINSTANCE hInstance, LPCSTR lpName) {
    return Registry().iconImage(hInstance, ResourceName::fromArgument(lpName));
}

} // namespace win16
