#include "commdlg/print_blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "win16/constants.h"
#include "win16/kernel.h"

namespace win16::commdlg {

namespace {

// The NUL-ended text at offset, no longer than limit; nothing when it runs off the block.
std::optional<std::string> TextAt(std::span<const BYTE> block, std::size_t offset, std::size_t limit) {
    if (offset < sizeof(DEVNAMES) || offset >= block.size()) return std::nullopt;
    const auto begin = block.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto nul = std::find(begin, block.end(), BYTE{0});
    if (nul == block.end() || static_cast<std::size_t>(nul - begin) > limit) return std::nullopt;
    return std::string(begin, nul);
}

} // namespace

std::optional<NamedPrinter> ReadDevNames(std::span<const BYTE> block) {
    if (block.size() < sizeof(DEVNAMES)) return std::nullopt;
    DEVNAMES names;
    std::memcpy(&names, block.data(), sizeof names);
    auto driver = TextAt(block, names.wDriverOffset, 8);
    auto device = TextAt(block, names.wDeviceOffset, CCHDEVICENAME - 1);
    auto output = TextAt(block, names.wOutputOffset, 15);
    if (!driver || !device || !output || driver->empty() || device->empty()) return std::nullopt;
    return NamedPrinter{{std::move(*device), std::move(*driver), std::move(*output)},
                        (names.wDefault & DN_DEFAULTPRN) != 0};
}

std::vector<BYTE> WriteDevNames(const NamedPrinter& printer) {
    std::vector<BYTE> bytes(sizeof(DEVNAMES));
    auto append = [&bytes](const std::string& text) {
        const auto offset = static_cast<WORD>(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return offset;
    };
    DEVNAMES names;
    names.wDriverOffset = append(printer.entry.driver);
    names.wDeviceOffset = append(printer.entry.device);
    names.wOutputOffset = append(printer.entry.port);
    names.wDefault = printer.isDefault ? DN_DEFAULTPRN : 0;
    std::memcpy(bytes.data(), &names, sizeof names);
    return bytes;
}

std::optional<DEVMODE> ReadDevMode(std::span<const BYTE> block) {
    constexpr std::size_t kThroughOrientation = offsetof(DEVMODE, dmOrientation) + sizeof(INT);
    if (block.size() < kThroughOrientation) return std::nullopt;
    DEVMODE mode{};
    std::memcpy(&mode, block.data(), kThroughOrientation);
    if (mode.dmSize < kThroughOrientation || mode.dmSize > block.size()) return std::nullopt;
    std::memcpy(&mode, block.data(), std::min<std::size_t>(mode.dmSize, sizeof mode));
    mode.dmDeviceName[CCHDEVICENAME - 1] = '\0';
    return mode;
}

DEVMODE MakeDevMode(const gdi::DeviceEntry& entry, const gdi::PrinterSettings& settings) {
    DEVMODE mode{};
    const std::size_t n = std::min<std::size_t>(entry.device.size(), CCHDEVICENAME - 1);
    std::memcpy(mode.dmDeviceName, entry.device.data(), n);
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmDriverVersion = 0x0300;
    mode.dmSize = sizeof(DEVMODE);
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    mode.dmOrientation =
        settings.orientation == gdi::Orientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmPaperSize = settings.paper;
    mode.dmCopies = settings.copies;
    return mode;
}

std::optional<std::vector<BYTE>> ReadGlobalBlock(HGLOBAL block) {
    const DWORD size = block ? GlobalSize(block) : 0;
    if (size == 0) return std::nullopt;
    FarPtr<void> at = GlobalLock(block);
    const BYTE* bytes = at ? FarTryResolve(at.value(), size, Access::Read) : nullptr;
    std::optional<std::vector<BYTE>> copy;
    if (bytes) copy.emplace(bytes, bytes + size);
    GlobalUnlock(block);
    return copy;
}

HGLOBAL StoreGlobalBlock(HGLOBAL block, std::span<const BYTE> bytes) {
    const auto size = static_cast<DWORD>(bytes.size());
    HGLOBAL target = block ? GlobalReAlloc(block, size, GMEM_MOVEABLE | GMEM_ZEROINIT)
                           : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!target) return 0;
    FarPtr<void> at = GlobalLock(target);
    BYTE* dst = at ? FarTryResolve(at.value(), size, Access::Write) : nullptr;
    if (dst) std::memcpy(dst, bytes.data(), bytes.size());
    GlobalUnlock(target);
    if (!dst) {
        if (!block) GlobalFree(target);
        return 0;
    }
    return target;
}

} // namespace win16::commdlg
