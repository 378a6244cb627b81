// The file dialogs' share of the system: which dialog window belongs to which running GetOpenFileName
// or GetSaveFileName call. The System makes one after the dialog layer (a test fixture may make its own).
#pragma once

#include <vector>

#include "win16/types.h"

namespace win16::commdlg {

class FileDialog;

// Dialogs are found by window; a call's dialog is announced by its record's far address, which its
// WM_INITDIALOG carries, before the window exists. An entry goes with its call, its window or its task,
// whichever goes first: a task that faults leaves its frames behind unwound, and window handles and
// stack selectors are handed out again.
class FileDialogTable {
  public:
    void announce(SEGPTR record, HTASK task, FileDialog& dialog);
    // At WM_INITDIALOG: the dialog announced for record, now bound to hwnd; nullptr when none was.
    FileDialog* bind(HWND hwnd, SEGPTR record);
    FileDialog* find(HWND hwnd) const;
    void remove(const FileDialog& dialog);
    void removeTask(HTASK task);
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        SEGPTR record;
        HTASK task;
        HWND hwnd;
        FileDialog* dialog;
    };
    std::vector<Entry> entries_;
};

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

  private:
    FileDialogTable fileDialogs_;
    unsigned exitHandler_ = 0;
    bool haveExitHandler_ = false;
    CommdlgLayer* previous_;
    static CommdlgLayer* current_;
};

} // namespace win16::commdlg
