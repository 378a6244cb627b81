// The two global blocks a print dialog trades with its caller: DEVNAMES (a printer's driver, device
// and port, as texts at offsets inside the block) and DEVMODE (its settings). Reading takes the block's
// bytes as they are, which any program may have written: offsets past the end, texts without their
// NUL and records shorter than they claim are refused rather than read beyond the block.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gdi/device_entry.h"
#include "gdi/printer_settings.h"
#include "win16/commdlg_records.h"
#include "win16/print.h"

namespace win16::commdlg {

struct NamedPrinter {
    gdi::DeviceEntry entry;
    bool isDefault = false; // DN_DEFAULTPRN
};

std::optional<NamedPrinter> ReadDevNames(std::span<const BYTE> block);
std::vector<BYTE> WriteDevNames(const NamedPrinter& printer);

// A DEVMODE of at least the fields through dmOrientation, its dmSize inside the block; fields past
// dmSize read as 0. The device name is cut to fit and always NUL-ended.
std::optional<DEVMODE> ReadDevMode(std::span<const BYTE> block);
// A DEVMODE for a device that names every setting the runtime's printer has.
DEVMODE MakeDevMode(const gdi::DeviceEntry& entry, const gdi::PrinterSettings& settings);

// The bytes of a global block, or nothing for a handle that names none.
std::optional<std::vector<BYTE>> ReadGlobalBlock(HGLOBAL block);
// Puts bytes into block (resized to fit) or, for 0, a new moveable block; 0 when there is no memory.
HGLOBAL StoreGlobalBlock(HGLOBAL block, std::span<const BYTE> bytes);

} // namespace win16::commdlg
