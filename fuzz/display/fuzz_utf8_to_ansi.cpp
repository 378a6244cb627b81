// Typed text arrives from the window system as UTF-8 of any shape.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/key_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (win16::display::Utf8ToAnsi(text).size() > size) __builtin_trap();
    return 0;
}
