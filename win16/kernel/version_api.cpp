// GetVersion: the system reports itself as Windows 3.10 on MS-DOS 5.0, what programs written for Windows
// 3.1 test for before using its functions.
#include "win16/kernel.h"

namespace {

constexpr BYTE kWindowsMajor = 3, kWindowsMinor = 10;
constexpr BYTE kDosMajor = 5, kDosMinor = 0;

} // namespace

DWORD GetVersion() {
    return MAKELONG(MAKEWORD(kWindowsMajor, kWindowsMinor), MAKEWORD(kDosMinor, kDosMajor));
}
