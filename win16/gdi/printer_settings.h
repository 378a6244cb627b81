// What the printer does with a document: the paper, which way up, and how many copies of each page. The
// printer's own WIN.INI section, [device,port], keeps them as Orientation=, PaperSize= (DMPAPER_ codes)
// and Copies=; a DEVMODE given to CreateDC overrides the fields it names.
#pragma once

#include <optional>

#include "gdi/device_entry.h"
#include "gdi/page_format.h"
#include "win16/print.h"

namespace win16::gdi {

struct PrinterSettings {
    static constexpr INT kMaxCopies = 99;

    Orientation orientation = Orientation::Portrait;
    INT paper = DMPAPER_LETTER;
    INT copies = 1;

    PageFormat page() const { return *PageFormat::ForPaper(paper, orientation); }
};

// The section's settings; what it lacks, or holds no value the printer takes, stays at the default, and
// copies are brought into 1 to kMaxCopies.
PrinterSettings SavedSettings(const DeviceEntry& entry);

// The settings with the DEVMODE's fields over them: nothing for a record too short to hold dmOrientation
// or one naming an orientation or paper the printer does not have. Copies are brought into range as the
// section's are.
std::optional<PrinterSettings> WithDevMode(PrinterSettings settings, const DEVMODE& mode);

} // namespace win16::gdi
