#include "commdlg/print_dialog_api.h"

#include <variant>

#include "commdlg/print_dialog.h"
#include "kernel/far_stack.h"
#include "windows.h"

namespace win16::commdlg {

namespace {

constexpr DWORD kHookFlags = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
constexpr DWORD kTemplateFlags = PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE |
                                 PD_ENABLEPRINTTEMPLATEHANDLE | PD_ENABLESETUPTEMPLATEHANDLE;

using ChoiceOrError = std::variant<PrintChoice, DWORD>;

std::optional<gdi::DeviceEntry> Installed(std::string_view device) {
    for (gdi::DeviceEntry& e : gdi::InstalledPrinters())
        if (e.device == device) return std::move(e);
    return std::nullopt;
}

PrintChoice DefaultChoice() {
    const gdi::DeviceEntry entry = gdi::DefaultPrinter();
    return {{entry, true}, MakeDevMode(entry, gdi::SavedSettings(entry))};
}

// The printer and settings the caller's blocks name: DEVNAMES first, else the DEVMODE's device, else
// the default printer.
ChoiceOrError StartingChoice(const PRINTDLG& record) {
    std::optional<NamedPrinter> named;
    if (record.hDevNames) {
        const auto bytes = ReadGlobalBlock(record.hDevNames);
        if (!bytes || !(named = ReadDevNames(*bytes))) return DWORD{PDERR_INITFAILURE};
        if (!Installed(named->entry.device)) return DWORD{PDERR_PRINTERNOTFOUND};
    }
    std::optional<DEVMODE> mode;
    if (record.hDevMode) {
        const auto bytes = ReadGlobalBlock(record.hDevMode);
        if (!bytes || !(mode = ReadDevMode(*bytes))) return DWORD{PDERR_INITFAILURE};
        if (named && named->entry.device != mode->dmDeviceName) return DWORD{PDERR_DNDMMISMATCH};
        if (!named) {
            auto entry = Installed(mode->dmDeviceName);
            if (!entry) return DWORD{PDERR_PRINTERNOTFOUND};
            const gdi::DeviceEntry fallback = gdi::DefaultPrinter();
            named = NamedPrinter{*entry, entry->device == fallback.device};
        }
    }
    if (!named) return DefaultChoice();
    if (!mode) mode = MakeDevMode(named->entry, gdi::SavedSettings(named->entry));
    return PrintChoice{std::move(*named), *mode};
}

// The blocks, and the DC when asked for, into the record; nothing of it changes on an error.
DWORD WriteAnswer(PRINTDLG& record, const PrintChoice& choice, const PrintRange& range) {
    DEVMODE mode = choice.mode;
    UINT copies = range.copies;
    if (record.Flags & PD_USEDEVMODECOPIES) {
        mode.dmFields |= DM_COPIES;
        mode.dmCopies = static_cast<INT>(copies);
        copies = 1;
    }
    HDC dc = 0;
    if (record.Flags & (PD_RETURNDC | PD_RETURNIC)) {
        const gdi::DeviceEntry& e = choice.printer.entry;
        dc = (record.Flags & PD_RETURNDC)
                 ? CreateDC(e.driver.c_str(), e.device.c_str(), e.port.c_str(), &mode)
                 : CreateIC(e.driver.c_str(), e.device.c_str(), e.port.c_str(), &mode);
        if (!dc) return PDERR_CREATEICFAILURE;
    }
    const std::vector<BYTE> names = WriteDevNames(choice.printer);
    const auto* modeBytes = reinterpret_cast<const BYTE*>(&mode);
    const HGLOBAL devNames = StoreGlobalBlock(record.hDevNames, names);
    const HGLOBAL devMode = devNames ? StoreGlobalBlock(record.hDevMode, {modeBytes, sizeof mode}) : 0;
    if (!devNames || !devMode) {
        if (devNames && !record.hDevNames) GlobalFree(devNames);
        if (dc) DeleteDC(dc);
        return CDERR_MEMALLOCFAILURE;
    }
    record.hDevNames = devNames;
    record.hDevMode = devMode;
    record.hDC = dc;
    record.Flags = range.flags;
    record.nFromPage = range.from;
    record.nToPage = range.to;
    record.nCopies = copies;
    return 0;
}

} // namespace

PrintOutcome RunPrintDialog(PRINTDLG* record, HINSTANCE templates) {
    if (!record) return {FALSE, CDERR_INITIALIZATION};
    if (record->lStructSize != sizeof(PRINTDLG)) return {FALSE, CDERR_STRUCTSIZE};
    if (record->Flags & kHookFlags) return {FALSE, CDERR_NOHOOK};
    if (record->Flags & kTemplateFlags) return {FALSE, CDERR_NOTEMPLATE};
    if (record->Flags & PD_RETURNDEFAULT) {
        if (record->hDevMode || record->hDevNames) return {FALSE, PDERR_RETDEFFAILURE};
        const PrintRange range{record->Flags,    record->nFromPage, record->nToPage,
                               record->nMinPage, record->nMaxPage,  record->nCopies};
        const DWORD error = WriteAnswer(*record, DefaultChoice(), range);
        return {static_cast<BOOL>(error == 0), error};
    }
    if ((record->Flags & PD_PAGENUMS) && record->nMinPage > record->nMaxPage)
        return {FALSE, PDERR_INITFAILURE};

    ChoiceOrError start = StartingChoice(*record);
    if (const DWORD* error = std::get_if<DWORD>(&start)) return {FALSE, *error};
    HWND owner = record->hwndOwner && IsWindow(record->hwndOwner) ? record->hwndOwner : 0;
    const PrintRange range{record->Flags,    record->nFromPage, record->nToPage,
                           record->nMinPage, record->nMaxPage,  record->nCopies ? record->nCopies : UINT{1}};
    // The dialog finds its state by a far address unique to the call: the record's copy on the stack.
    kernel::FarStackFrame frame;
    FarPtr<PRINTDLG> key = frame.push(*record);
    const PrintPage page = (record->Flags & PD_PRINTSETUP) ? PrintPage::Setup : PrintPage::Print;
    PrintDialog dialog(page, std::get<PrintChoice>(std::move(start)), range, templates, key.value());
    const INT result = dialog.run(owner);
    if (result == -1) return {FALSE, CDERR_DIALOGFAILURE};
    if (result != IDOK) return {FALSE, 0};
    const DWORD error = WriteAnswer(*record, dialog.choice(), dialog.range());
    return {static_cast<BOOL>(error == 0), error};
}

} // namespace win16::commdlg
