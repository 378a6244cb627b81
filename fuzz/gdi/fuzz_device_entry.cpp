// WIN.INI's device entry is the user's text: the reader must take any, and what it accepts keeps within
// the lengths the printer DC relies on. (The profile reader has its own target.)
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gdi/device_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto entry = win16::gdi::ParseDeviceEntry(text)) {
        if (entry->device.empty() || entry->device.size() > 31) __builtin_trap();
        if (entry->driver.empty() || entry->driver.size() > 8) __builtin_trap();
        if (entry->port.empty() || entry->port.size() > 15) __builtin_trap();
    }
    return 0;
}
