// CLOCK's window-place reader on any text, as the profile hands it over (at most 47 characters): a
// place it takes is written as CLOCK writes it and read back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "samples/clock/clockplace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[48];
    const size_t n = size < sizeof text - 1 ? size : sizeof text - 1;
    std::memcpy(text, data, n);
    text[n] = '\0';
    RECT rc, back;
    if (!ReadPlaceText(text, &rc)) return 0;
    char written[48];
    std::snprintf(written, sizeof written, "%d,%d,%d,%d", rc.left, rc.top, rc.right, rc.bottom);
    if (!ReadPlaceText(written, &back) || back.left != rc.left || back.top != rc.top ||
        back.right != rc.right || back.bottom != rc.bottom)
        std::abort();
    return 0;
}
