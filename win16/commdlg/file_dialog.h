// One running Open or Save As dialog: the directory it shows, the pattern it lists, the state of its
// controls, and what OK does with the File Name field. Its dialog procedure is FileDialogProc.
#pragma once

#include <string>
#include <vector>

#include "commdlg/file_request.h"
#include "commdlg/folder_rows.h"
#include "commdlg/typed_name.h"
#include "kernel/drive_table.h"
#include "win16/records.h"

namespace win16::commdlg {

class FileDialog {
  public:
    FileDialog(DialogKind kind, FileDialogRequest request, FarPtr<OPENFILENAME> record, HTASK task);

    // Before the window exists: the start directory and the File Name text from lpstrInitialDir and
    // lpstrFile, and the owner's help message. 0, FNERR_INVALIDFILENAME for an initial name that is no
    // DOS name, or CDERR_REGISTERMSGFAIL.
    DWORD prepare();
    // The end of the call: the task's directory goes back where it was with OFN_NOCHANGEDIR, and when
    // the dialog never opened.
    void finish(bool opened);

    // The dialog's own handling of a message; FALSE for what DefDlgProc should do.
    BOOL handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The hook procedure's turn first (OFN_ENABLEHOOK); TRUE when it handled the message.
    BOOL callHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) const;
    bool hasHook() const { return request_.hook != 0; }

    // 0 after OK or Cancel; the extended error when the answer could not be written.
    DWORD error() const { return error_; }
    bool chosen() const { return chosen_; }

    // Filling the lists, public for the benchmark.
    void showDirectory();
    const std::vector<std::string>& files() const { return files_; }

  private:
    kernel::DriveTable& drives() const;
    bool changeDirectory(const kernel::DosPath& path);
    void initialize();
    void fillTypes();
    void fillDrives();
    void fillFolders();
    void fillFiles();
    void setFileName(const std::string& text);
    void selectFileName();
    void ok();
    void openFolderRow(std::size_t row);
    void accept(const TypedName& typed);
    void typeChanged();
    void driveChanged();
    void askOwnerForHelp() const;
    void measureItem(LPARAM lParam) const;
    void drawItem(LPARAM lParam) const;

    DialogKind kind_;
    FileDialogRequest request_;
    FarPtr<OPENFILENAME> record_;
    HTASK task_;
    HWND dialog_ = 0;
    kernel::DosPath original_;
    kernel::DosPath current_;
    std::string pattern_;
    std::string initialText_;
    std::vector<std::string> files_;
    std::vector<std::string> subfolders_;
    std::vector<FolderRow> rows_;
    std::vector<char> driveLetters_;
    UINT helpMessage_ = 0; // HELPMSGSTRING's number
    DWORD error_ = 0;
    bool chosen_ = false;
};

BOOL FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win16::commdlg
