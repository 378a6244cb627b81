// One running Print or Print Setup dialog: the printer and settings chosen so far, and, in Print, the
// page range and copies. Print's Setup... runs a Print Setup dialog over the same choice. Its dialog
// procedure is PrintDialogProc.
#pragma once

#include "commdlg/print_blocks.h"

namespace win16::commdlg {

enum class PrintPage { Print, Setup };

struct PrintChoice {
    NamedPrinter printer;
    DEVMODE mode{};
};

// The record's range fields: what the dialog starts from and, after OK, what it answers.
struct PrintRange {
    DWORD flags = 0; // PD_ flags; PD_SELECTION and PD_PAGENUMS say which range was chosen
    UINT from = 0, to = 0, min = 0, max = 0, copies = 1;
};

class PrintDialog {
  public:
    PrintDialog(PrintPage page, PrintChoice choice, PrintRange range, HINSTANCE templates, SEGPTR key)
        : page_(page), choice_(std::move(choice)), range_(range), templates_(templates), key_(key) {}

    // Runs the dialog modally over owner: IDOK, IDCANCEL or -1 when it could not be made.
    INT run(HWND owner);
    BOOL handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    const PrintChoice& choice() const { return choice_; }
    const PrintRange& range() const { return range_; }

  private:
    void initPrint(HWND dialog);
    void initSetup(HWND dialog);
    void showPrinter(HWND dialog) const;
    bool okPrint(HWND dialog);
    void okSetup(HWND dialog);
    void runSetup(HWND dialog);

    PrintPage page_;
    PrintChoice choice_;
    PrintRange range_;
    HINSTANCE templates_;
    SEGPTR key_;
    std::vector<gdi::DeviceEntry> installed_; // Print Setup's list, in cmb1's order
};

BOOL PrintDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Page Printer on LPT1:", as the dialogs name a printer.
std::string PrinterTitle(const gdi::DeviceEntry& entry);

} // namespace win16::commdlg
