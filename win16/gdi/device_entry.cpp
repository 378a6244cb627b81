#include "gdi/device_entry.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <unistd.h>

#include "kernel/kernel.h"

namespace win16::gdi {

namespace {

// Longest initialization file read; Windows 3.1 reads at most 64 KB of one.
constexpr std::size_t kMaxProfileBytes = 64 * 1024;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> ReadWinIni() {
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    if (!k) return std::nullopt;
    auto& drives = k->dosFiles().drives();
    auto path = drives.resolve(0, "C:\\WINDOWS\\WIN.INI");
    if (!path) return std::nullopt;
    auto entry = drives.locate(*path);
    if (!entry) return std::nullopt;
    kernel::HostFd fd = entry->root->openBeneath(entry->relative, O_RDONLY);
    if (!fd) return std::nullopt;
    std::string text(kMaxProfileBytes, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
}

} // namespace

DeviceEntry BuiltInPrinter() {
    return DeviceEntry{"Page Printer", std::string(kPrinterDriver), "LPT1:"};
}

std::optional<DeviceEntry> ParseDeviceEntry(std::string_view text) {
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    DeviceEntry e{std::string(Trim(text.substr(0, first))),
                  std::string(Trim(text.substr(first + 1, second - first - 1))),
                  std::string(Trim(text.substr(second + 1)))};
    // A port list ("LPT1:,LPT2:") names the first port.
    if (std::size_t more = e.port.find(','); more != std::string::npos)
        e.port = std::string(Trim(e.port.substr(0, more)));
    if (e.device.empty() || e.driver.empty() || e.port.empty()) return std::nullopt;
    if (e.device.size() > 31 || e.driver.size() > 8 || e.port.size() > 15) return std::nullopt;
    return e;
}

std::string FormatDeviceEntry(const DeviceEntry& entry) {
    return entry.device + "," + entry.driver + "," + entry.port;
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            inSection = close != std::string_view::npos && SameText(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !SameText(Trim(line.substr(0, eq)), key)) continue;
        return std::string(Trim(line.substr(eq + 1)));
    }
    return std::nullopt;
}

DeviceEntry DefaultPrinter() {
    if (auto text = ReadWinIni())
        if (auto value = FindProfileValue(*text, "windows", "device"))
            if (auto entry = ParseDeviceEntry(*value)) return *entry;
    return BuiltInPrinter();
}

} // namespace win16::gdi
