// DEVNAMES and DEVMODE blocks as any program may have filled them: any bytes, any offsets, any dmSize.
// Reading never goes past the block; what is read back writes and reads again as the same printer and
// the same settings, and the printer either refuses the settings or takes ones it can print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "commdlg/print_blocks.h"

using namespace win16::commdlg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes in a block of their own size, so that a read past the end shows under the sanitizer.
    std::vector<BYTE> block(data, data + size);
    const std::span<const BYTE> bytes(block.data(), block.size());
    if (auto printer = ReadDevNames(bytes)) {
        const std::vector<BYTE> written = WriteDevNames(*printer);
        auto again = ReadDevNames(written);
        if (!again || again->entry.device != printer->entry.device ||
            again->entry.driver != printer->entry.driver || again->entry.port != printer->entry.port ||
            again->isDefault != printer->isDefault)
            std::abort();
    }
    if (auto mode = ReadDevMode(bytes)) {
        if (mode->dmDeviceName[CCHDEVICENAME - 1] != '\0') std::abort();
        auto again = ReadDevMode({reinterpret_cast<const BYTE*>(&*mode), sizeof *mode});
        if (mode->dmSize <= sizeof(DEVMODE) && (!again || std::memcmp(&*again, &*mode, mode->dmSize) != 0))
            std::abort();
        if (auto settings = win16::gdi::WithDevMode({}, *mode)) {
            const int copies = settings->copies;
            if (copies < 1 || copies > win16::gdi::PrinterSettings::kMaxCopies || settings->page().width <= 0)
                std::abort();
        }
    }
    return 0;
}
