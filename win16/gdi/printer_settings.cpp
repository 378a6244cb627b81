#include "gdi/printer_settings.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "kernel/blank_text.h"

namespace win16::gdi {

namespace {

std::optional<INT> Number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string_view s = kernel::TrimBlanks(*text);
    INT value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

INT CopiesInRange(INT copies) {
    return std::clamp<INT>(copies, 1, PrinterSettings::kMaxCopies);
}

// Whether the record reaches through a field.
bool Holds(const DEVMODE& mode, std::size_t offset) {
    return mode.dmSize >= offset + sizeof(INT);
}

} // namespace

PrinterSettings SavedSettings(const DeviceEntry& entry) {
    const std::string section = entry.device + "," + entry.port;
    PrinterSettings s;
    if (Number(WinIniValue(section, "Orientation")) == DMORIENT_LANDSCAPE)
        s.orientation = Orientation::Landscape;
    if (auto paper = Number(WinIniValue(section, "PaperSize")); paper && PageFormat::ForPaper(*paper))
        s.paper = *paper;
    if (auto copies = Number(WinIniValue(section, "Copies"))) s.copies = CopiesInRange(*copies);
    return s;
}

std::optional<PrinterSettings> WithDevMode(PrinterSettings s, const DEVMODE& mode) {
    if (!Holds(mode, offsetof(DEVMODE, dmOrientation))) return std::nullopt;
    if (mode.dmFields & DM_ORIENTATION) {
        switch (mode.dmOrientation) {
        case DMORIENT_PORTRAIT: s.orientation = Orientation::Portrait; break;
        case DMORIENT_LANDSCAPE: s.orientation = Orientation::Landscape; break;
        default: return std::nullopt;
        }
    }
    if ((mode.dmFields & DM_PAPERSIZE) && Holds(mode, offsetof(DEVMODE, dmPaperSize))) {
        if (!PageFormat::ForPaper(mode.dmPaperSize)) return std::nullopt;
        s.paper = mode.dmPaperSize;
    }
    if ((mode.dmFields & DM_COPIES) && Holds(mode, offsetof(DEVMODE, dmCopies)))
        s.copies = CopiesInRange(mode.dmCopies);
    return s;
}

} // namespace win16::gdi
