#include "commdlg/print_dialog.h"

#include "commdlg/commdlg_layer.h"
#include "commdlg/far_entry.h"
#include "windows.h"

namespace win16::commdlg {

namespace {

// The most copies the dialog takes, as the Copies field is three digits wide.
constexpr UINT kMaxCopies = 999;

void Complain(HWND dialog, INT field, const std::string& text) {
    MessageBox(dialog, text.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, field));
    SendDlgItemMessage(dialog, field, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

// Tab reaches a group of radio buttons at its checked one only, as a dialog's groups behave: any other
// would be chosen by reaching it.
void CheckInGroup(HWND dialog, INT first, INT last, INT checked) {
    CheckRadioButton(dialog, first, last, checked);
    for (INT id = first; id <= last; ++id) {
        HWND button = GetDlgItem(dialog, id);
        const LONG style = GetWindowLong(button, GWL_STYLE);
        SetWindowLong(button, GWL_STYLE, id == checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// The paper sizes Print Setup offers, in its list's order: those the runtime's printer takes.
struct PaperName {
    INT code;
    const char* name;
};
constexpr PaperName kPapers[] = {
    {DMPAPER_LETTER, "Letter 8 1/2 x 11 in"},
    {DMPAPER_LEGAL, "Legal 8 1/2 x 14 in"},
    {DMPAPER_A4, "A4 210 x 297 mm"},
};

bool SamePrinter(const gdi::DeviceEntry& a, const gdi::DeviceEntry& b) {
    return a.device == b.device && a.driver == b.driver && a.port == b.port;
}

} // namespace

std::string PrinterTitle(const gdi::DeviceEntry& entry) {
    return entry.device + " on " + entry.port;
}

INT PrintDialog::run(HWND owner) {
    CommdlgLayer* layer = CommdlgLayer::tryCurrent();
    if (!layer) return -1;
    layer->printDialogs().announce(key_, GetCurrentTask(), *this);
    const INT result =
        DialogBoxParam(templates_, MAKEINTRESOURCE(page_ == PrintPage::Print ? PRINTDLGORD : PRNSETUPDLGORD),
                       owner, PrintDialogProc, static_cast<LPARAM>(key_));
    if ((layer = CommdlgLayer::tryCurrent())) layer->printDialogs().remove(*this);
    return result;
}

void PrintDialog::showPrinter(HWND dialog) const {
    const std::string title = PrinterTitle(choice_.printer.entry);
    if (page_ == PrintPage::Print) {
        const std::string line = choice_.printer.isDefault ? "Default Printer (" + title + ")" : title;
        SetDlgItemText(dialog, stc1, line.c_str());
    } else {
        const std::string line = "(currently " + PrinterTitle(gdi::DefaultPrinter()) + ")";
        SetDlgItemText(dialog, stc1, line.c_str());
    }
}

void PrintDialog::initPrint(HWND dialog) {
    showPrinter(dialog);
    if (range_.flags & PD_NOSELECTION) EnableWindow(GetDlgItem(dialog, rad2), FALSE);
    if (range_.flags & PD_NOPAGENUMS)
        for (INT id : {rad3, stc2, edt1, stc3, edt2})
            EnableWindow(GetDlgItem(dialog, id), FALSE);
    INT checked = rad1;
    if ((range_.flags & PD_SELECTION) && !(range_.flags & PD_NOSELECTION))
        checked = rad2;
    else if ((range_.flags & PD_PAGENUMS) && !(range_.flags & PD_NOPAGENUMS))
        checked = rad3;
    CheckInGroup(dialog, rad1, rad3, checked);
    if (!(range_.flags & PD_NOPAGENUMS)) {
        SetDlgItemInt(dialog, edt1, range_.from, FALSE);
        SetDlgItemInt(dialog, edt2, range_.to, FALSE);
    }
    SetDlgItemInt(dialog, edt3, range_.copies, FALSE);
}

void PrintDialog::initSetup(HWND dialog) {
    showPrinter(dialog);
    installed_ = gdi::InstalledPrinters();
    FarEntry entry;
    INT selected = 0;
    for (std::size_t i = 0; i < installed_.size(); ++i) {
        SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0,
                           static_cast<LPARAM>(entry.hold(PrinterTitle(installed_[i]))));
        if (SamePrinter(installed_[i], choice_.printer.entry)) selected = static_cast<INT>(i);
    }
    SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    CheckInGroup(dialog, rad3, rad4, choice_.printer.isDefault ? rad3 : rad4);
    CheckInGroup(dialog, rad1, rad2, choice_.mode.dmOrientation == DMORIENT_LANDSCAPE ? rad2 : rad1);
    INT paper = 0;
    for (std::size_t i = 0; i < std::size(kPapers); ++i) {
        SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, static_cast<LPARAM>(entry.hold(kPapers[i].name)));
        if ((choice_.mode.dmFields & DM_PAPERSIZE) && choice_.mode.dmPaperSize == kPapers[i].code)
            paper = static_cast<INT>(i);
    }
    SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(paper), 0);
}

bool PrintDialog::okPrint(HWND dialog) {
    BOOL translated = FALSE;
    const UINT copies = GetDlgItemInt(dialog, edt3, &translated, FALSE);
    if (!translated || copies < 1 || copies > kMaxCopies) {
        Complain(dialog, edt3, "Type a number of copies from 1 to " + std::to_string(kMaxCopies) + ".");
        return false;
    }
    DWORD chosen = PD_ALLPAGES;
    if (IsDlgButtonChecked(dialog, rad2)) chosen = PD_SELECTION;
    if (IsDlgButtonChecked(dialog, rad3)) {
        BOOL fromOk = FALSE, toOk = FALSE;
        const UINT from = GetDlgItemInt(dialog, edt1, &fromOk, FALSE);
        const UINT to = GetDlgItemInt(dialog, edt2, &toOk, FALSE);
        const bool inRange = fromOk && toOk && from >= range_.min && to <= range_.max && from <= to;
        if (!inRange) {
            Complain(dialog, fromOk && from >= range_.min && from <= range_.max ? edt2 : edt1,
                     "This value is not within the page range.\nType a number from " +
                         std::to_string(range_.min) + " to " + std::to_string(range_.max) + ".");
            return false;
        }
        range_.from = from;
        range_.to = to;
        chosen = PD_PAGENUMS;
    }
    range_.flags = (range_.flags & ~(PD_SELECTION | PD_PAGENUMS)) | chosen;
    range_.copies = copies;
    return true;
}

void PrintDialog::okSetup(HWND dialog) {
    NamedPrinter printer{gdi::DefaultPrinter(), true};
    if (IsDlgButtonChecked(dialog, rad4)) {
        const auto selected = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
        if (selected >= 0 && static_cast<std::size_t>(selected) < installed_.size())
            printer = {installed_[static_cast<std::size_t>(selected)], false};
    }
    const INT orientation = IsDlgButtonChecked(dialog, rad2) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Another printer starts from its own settings; the same one keeps what it had.
    if (printer.entry.device != choice_.printer.entry.device)
        choice_.mode = MakeDevMode(printer.entry, gdi::SavedSettings(printer.entry));
    choice_.mode.dmFields |= DM_ORIENTATION;
    choice_.mode.dmOrientation = orientation;
    const auto paper = SendDlgItemMessage(dialog, cmb2, CB_GETCURSEL, 0, 0);
    if (paper >= 0 && static_cast<std::size_t>(paper) < std::size(kPapers)) {
        choice_.mode.dmFields |= DM_PAPERSIZE;
        choice_.mode.dmPaperSize = kPapers[static_cast<std::size_t>(paper)].code;
    }
    choice_.printer = std::move(printer);
}

void PrintDialog::runSetup(HWND dialog) {
    PrintDialog setup(PrintPage::Setup, choice_, range_, templates_, key_);
    if (setup.run(dialog) != IDOK) return;
    choice_ = setup.choice();
    showPrinter(dialog);
}

BOOL PrintDialog::handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (page_ == PrintPage::Print)
            initPrint(dialog);
        else
            initSetup(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            if (page_ == PrintPage::Print && !okPrint(dialog)) return TRUE;
            if (page_ == PrintPage::Setup) okSetup(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case psh1:
            if (page_ == PrintPage::Print) runSetup(dialog);
            return TRUE;
        case edt1:
        case edt2:
            // Typing a page number chooses the Pages range.
            if (page_ == PrintPage::Print && HIWORD(lParam) == EN_CHANGE &&
                GetFocus() == GetDlgItem(dialog, static_cast<INT>(wParam)))
                CheckInGroup(dialog, rad1, rad3, rad3);
            return TRUE;
        case rad1:
        case rad2:
        case rad3:
        case rad4:
            if (HIWORD(lParam) != BN_CLICKED) return TRUE;
            if (page_ == PrintPage::Print)
                CheckInGroup(dialog, rad1, rad3, static_cast<INT>(wParam));
            else if (wParam <= rad2)
                CheckInGroup(dialog, rad1, rad2, static_cast<INT>(wParam));
            else
                CheckInGroup(dialog, rad3, rad4, static_cast<INT>(wParam));
            return TRUE;
        case cmb1:
            if (page_ == PrintPage::Setup && HIWORD(lParam) == CBN_SELCHANGE)
                CheckInGroup(dialog, rad3, rad4, rad4);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL PrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CommdlgLayer* layer = CommdlgLayer::tryCurrent();
    if (!layer) return FALSE;
    PrintDialog* print = message == WM_INITDIALOG
                             ? layer->printDialogs().bind(dialog, static_cast<SEGPTR>(lParam))
                             : layer->printDialogs().find(dialog);
    if (!print) return FALSE;
    const BOOL handled = print->handle(dialog, message, wParam, lParam);
    // Its window is all the table finds it by; a new window may get the same handle.
    if (message == WM_DESTROY) layer->printDialogs().remove(*print);
    return handled;
}

} // namespace win16::commdlg
