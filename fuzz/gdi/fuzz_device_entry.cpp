// WIN.INI is the user's file: the profile lookup and the device entry reader must take any text, and
// what they accept keeps within the lengths the printer DC relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gdi/device_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto value = win16::gdi::FindProfileValue(text, "windows", "device")) {
        if (value->size() > size) __builtin_trap();
        if (auto entry = win16::gdi::ParseDeviceEntry(*value)) {
            if (entry->device.empty() || entry->device.size() > 31) __builtin_trap();
            if (entry->driver.empty() || entry->driver.size() > 8) __builtin_trap();
            if (entry->port.empty() || entry->port.size() > 15) __builtin_trap();
        }
    }
    (void)win16::gdi::ParseDeviceEntry(text);
    return 0;
}
