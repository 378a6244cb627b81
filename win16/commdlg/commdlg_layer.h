// The common dialogs' share of the system: which dialog window belongs to which running
// GetOpenFileName, GetSaveFileName or PrintDlg call. The System makes one after the dialog layer (a test
// fixture may make its own).
#pragma once

#include <vector>

#include "win16/types.h"

namespace win16::commdlg {

class FileDialog;
class PrintDialog;

// Dialogs are found by window; a call's dialog is announced by the value its WM_INITDIALOG carries
// (the record's far address), before the window exists. An entry goes with its call, its window or its
// task, whichever goes first: a task that faults leaves its frames behind unwound, and window handles
// and stack selectors are handed out again.
template <class Dialog> class DialogTable {
  public:
    void announce(SEGPTR record, HTASK task, Dialog& dialog) {
        entries_.push_back({record, task, 0, &dialog});
    }
    // At WM_INITDIALOG: the dialog announced for record, now bound to hwnd; nullptr when none was.
    Dialog* bind(HWND hwnd, SEGPTR record) {
        // The newest announcement first: a dialog of another task may be waiting for its window too.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->hwnd == 0 && it->record == record) {
                it->hwnd = hwnd;
                return it->dialog;
            }
        }
        return nullptr;
    }
    Dialog* find(HWND hwnd) const {
        if (!hwnd) return nullptr;
        for (const Entry& e : entries_)
            if (e.hwnd == hwnd) return e.dialog;
        return nullptr;
    }
    void remove(const Dialog& dialog) {
        std::erase_if(entries_, [&dialog](const Entry& e) { return e.dialog == &dialog; });
    }
    void removeTask(HTASK task) {
        std::erase_if(entries_, [task](const Entry& e) { return e.task == task; });
    }
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        SEGPTR record;
        HTASK task;
        HWND hwnd;
        Dialog* dialog;
    };
    std::vector<Entry> entries_;
};

using FileDialogTable = DialogTable<FileDialog>;
using PrintDialogTable = DialogTable<PrintDialog>;

class CommdlgLayer {
  public:
    CommdlgLayer();
    ~CommdlgLayer();
    CommdlgLayer(const CommdlgLayer&) = delete;
    CommdlgLayer& operator=(const CommdlgLayer&) = delete;

    // The installed layer; throws std::logic_error when there is none.
    static CommdlgLayer& current();
    static CommdlgLayer* tryCurrent() { return current_; }

    FileDialogTable& fileDialogs() { return fileDialogs_; }
    PrintDialogTable& printDialogs() { return printDialogs_; }

  private:
    FileDialogTable fileDialogs_;
    PrintDialogTable printDialogs_;
    unsigned exitHandler_ = 0;
    bool haveExitHandler_ = false;
    CommdlgLayer* previous_;
    static CommdlgLayer* current_;
};

} // namespace win16::commdlg
