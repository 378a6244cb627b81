// A printer as WIN.INI's [windows] device= entry names it: "device,driver,port". The runtime has one
// printer driver; an entry naming another cannot be opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::gdi {

struct DeviceEntry {
    std::string device; // "Page Printer"
    std::string driver; // "PAGEPRN"
    std::string port;   // "LPT1:"
};

// The runtime's own printer driver, and the entry used when WIN.INI names no printer.
inline constexpr std::string_view kPrinterDriver = "PAGEPRN";
DeviceEntry BuiltInPrinter();

// "device,driver,port", blanks around each part dropped; nothing unless all three are there and fit
// (device 31 characters, driver 8, port 15).
std::optional<DeviceEntry> ParseDeviceEntry(std::string_view text);
std::string FormatDeviceEntry(const DeviceEntry& entry);

// The printer WIN.INI names in [windows] device=, or BuiltInPrinter() when it names none.
DeviceEntry DefaultPrinter();
// A key's value in WIN.INI as the current task reads it; nothing without a kernel or the key.
std::optional<std::string> WinIniValue(const std::string& section, const char* key);

// The printers WIN.INI's [devices] lists ("device=driver,port"), in file order, then the default one
// when the list lacks it; entries that do not parse are left out.
std::vector<DeviceEntry> InstalledPrinters();

} // namespace win16::gdi
