// Icon resources come from program files: the image reader and the group directory must refuse
// anything malformed without reading outside the bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gdi/icon_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const BYTE> bytes(data, size);
    std::string error;
    if (auto icon = win16::gdi::ReadIconImage(bytes, error)) {
        if (icon->image.size() != static_cast<std::size_t>(icon->width) * icon->height) __builtin_trap();
        if (icon->mask.size() != icon->image.size()) __builtin_trap();
    }
    (void)win16::gdi::PickGroupIcon(bytes, error);
    return 0;
}
