// A module's compiled resources come from its file: reading its icon groups and the image each picks
// must refuse anything malformed without reading outside the bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gdi/module_icons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto icons = win16::gdi::ModuleIcons::read(std::span<const BYTE>(data, size), error);
    if (!icons) return 0;
    for (std::size_t i = 0; i <= icons->count(); ++i)
        if (auto icon = icons->icon(i, error))
            if (icon->mask.size() != icon->image.size()) __builtin_trap();
    return 0;
}
