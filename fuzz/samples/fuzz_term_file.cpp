// TERMINAL's settings-file reader on any bytes: what it accepts is in range, and is written and read
// back the same.
#include <cstdint>
#include <cstdlib>

#include "samples/terminal/trmfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char text[TRM_FILE_MAX];
    TERMSETTINGS s, back;
    if (size > 0xFFFF) return 0;
    if (!ReadTermText(reinterpret_cast<const char*>(data), static_cast<UINT>(size), &s)) return 0;
    if (s.port < 1 || s.port > 4 || s.byteSize < 5 || s.byteSize > 8 || s.parity > SPACEPARITY ||
        s.stopBits > TWOSTOPBITS)
        std::abort();
    UINT length = WriteTermText(&s, text, sizeof text);
    if (length == 0 || !ReadTermText(text, length, &back) || back.port != s.port ||
        back.baudRate != s.baudRate || back.byteSize != s.byteSize || back.parity != s.parity ||
        back.stopBits != s.stopBits || back.localEcho != s.localEcho || back.lineWrap != s.lineWrap ||
        back.sound != s.sound)
        std::abort();
    return 0;
}
