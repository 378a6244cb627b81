#include "commdlg/file_dialog_api.h"

#include "commdlg/commdlg_layer.h"
#include "commdlg/file_dialog.h"
#include "kernel/far_stack.h"
#include "windows.h"

namespace win16::commdlg {

namespace {

// The call's dialog is known to the table for exactly as long as the call runs, however it ends.
class Announcement {
  public:
    Announcement(FileDialogTable& table, SEGPTR record, FileDialog& dialog) : table_(table), dialog_(dialog) {
        table_.announce(record, GetCurrentTask(), dialog);
    }
    ~Announcement() { table_.remove(dialog_); }
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

  private:
    FileDialogTable& table_;
    FileDialog& dialog_;
};

INT RunTemplate(const FileDialogRequest& request, DialogKind kind, HINSTANCE templates, SEGPTR record) {
    const LPARAM init = static_cast<LPARAM>(record);
    if (request.flags & OFN_ENABLETEMPLATEHANDLE)
        return DialogBoxIndirectParam(0, request.instance, request.owner, FileDialogProc, init);
    if (request.flags & OFN_ENABLETEMPLATE) {
        LPCSTR name =
            request.templateName.empty() ? MAKEINTRESOURCE(request.templateId) : request.templateName.c_str();
        return DialogBoxParam(request.instance, name, request.owner, FileDialogProc, init);
    }
    return DialogBoxParam(templates, MAKEINTRESOURCE(kind == DialogKind::Open ? FILEOPENORD : FILESAVEORD),
                          request.owner, FileDialogProc, init);
}

} // namespace

FileDialogOutcome RunFileDialog(FarPtr<OPENFILENAME> record, DialogKind kind, HINSTANCE templates) {
    RequestOrError read = ReadFileDialogRequest(record);
    if (const DWORD* error = std::get_if<DWORD>(&read)) return {FALSE, *error};
    CommdlgLayer* layer = CommdlgLayer::tryCurrent();
    if (!layer) return {FALSE, CDERR_DIALOGFAILURE};
    FileDialogRequest& request = std::get<FileDialogRequest>(read);
    if (request.owner && !IsWindow(request.owner)) request.owner = 0;
    const bool customTemplate = (request.flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0;

    FileDialog dialog(kind, request, record, GetCurrentTask());
    if (DWORD error = dialog.prepare()) {
        dialog.finish(false);
        return {FALSE, error};
    }
    INT result;
    {
        Announcement announced(layer->fileDialogs(), record.value(), dialog);
        result = RunTemplate(request, kind, templates, record.value());
    }
    dialog.finish(result != -1);
    if (result == -1)
        return {FALSE, customTemplate ? DWORD{CDERR_FINDRESFAILURE} : DWORD{CDERR_DIALOGFAILURE}};
    return {static_cast<BOOL>(dialog.chosen() ? TRUE : FALSE), dialog.error()};
}

FileDialogOutcome RunFileDialog(OPENFILENAME* record, DialogKind kind, HINSTANCE templates) {
    if (!record) return {FALSE, CDERR_INITIALIZATION};
    if (record->lStructSize != sizeof(OPENFILENAME)) return {FALSE, CDERR_STRUCTSIZE};
    kernel::FarStackFrame frame;
    FarPtr<OPENFILENAME> far = frame.push(*record);
    FileDialogOutcome outcome = RunFileDialog(far, kind, templates);
    *record = far.read();
    return outcome;
}

} // namespace win16::commdlg
