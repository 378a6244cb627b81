#include "gdi/device_entry.h"

#include <algorithm>

#include "kernel/blank_text.h"
#include "kernel/kernel.h"

namespace win16::gdi {

DeviceEntry BuiltInPrinter() {
    return DeviceEntry{"Page Printer", std::string(kPrinterDriver), "LPT1:"};
}

std::optional<DeviceEntry> ParseDeviceEntry(std::string_view text) {
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    DeviceEntry e{std::string(kernel::TrimBlanks(text.substr(0, first))),
                  std::string(kernel::TrimBlanks(text.substr(first + 1, second - first - 1))),
                  std::string(kernel::TrimBlanks(text.substr(second + 1)))};
    // A port list ("LPT1:,LPT2:") names the first port.
    if (std::size_t more = e.port.find(','); more != std::string::npos)
        e.port = std::string(kernel::TrimBlanks(e.port.substr(0, more)));
    if (e.device.empty() || e.driver.empty() || e.port.empty()) return std::nullopt;
    if (e.device.size() > 31 || e.driver.size() > 8 || e.port.size() > 15) return std::nullopt;
    return e;
}

std::string FormatDeviceEntry(const DeviceEntry& entry) {
    return entry.device + "," + entry.driver + "," + entry.port;
}

std::optional<std::string> WinIniValue(const std::string& section, const char* key) {
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    if (!k) return std::nullopt;
    kernel::ProfileFiles& profiles = k->profiles();
    return profiles.read(k->currentTask(), profiles.pathOf("WIN.INI")).value(section, key);
}

std::vector<DeviceEntry> InstalledPrinters() {
    std::vector<DeviceEntry> printers;
    if (kernel::Kernel* k = kernel::Kernel::tryCurrent()) {
        kernel::ProfileFiles& profiles = k->profiles();
        const kernel::ProfileText winIni = profiles.read(k->currentTask(), profiles.pathOf("WIN.INI"));
        for (const std::string& device : winIni.keys("devices"))
            if (auto value = winIni.value("devices", device))
                if (auto entry = ParseDeviceEntry(device + "," + *value)) printers.push_back(*entry);
    }
    const DeviceEntry fallback = DefaultPrinter();
    const bool listed = std::any_of(printers.begin(), printers.end(), [&](const DeviceEntry& e) {
        return e.device == fallback.device && e.driver == fallback.driver;
    });
    if (!listed) printers.push_back(fallback);
    return printers;
}

DeviceEntry DefaultPrinter() {
    if (auto value = WinIniValue("windows", "device"))
        if (auto entry = ParseDeviceEntry(*value)) return *entry;
    return BuiltInPrinter();
}

} // namespace win16::gdi
