#include "commdlg/commdlg_layer.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/kernel.h"

namespace win16::commdlg {

void FileDialogTable::announce(SEGPTR record, HTASK task, FileDialog& dialog) {
    entries_.push_back({record, task, 0, &dialog});
}

FileDialog* FileDialogTable::bind(HWND hwnd, SEGPTR record) {
    // The newest announcement first: a dialog of another task may be waiting for its window too.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->hwnd == 0 && it->record == record) {
            it->hwnd = hwnd;
            return it->dialog;
        }
    }
    return nullptr;
}

FileDialog* FileDialogTable::find(HWND hwnd) const {
    if (!hwnd) return nullptr;
    for (const Entry& e : entries_)
        if (e.hwnd == hwnd) return e.dialog;
    return nullptr;
}

void FileDialogTable::remove(const FileDialog& dialog) {
    std::erase_if(entries_, [&dialog](const Entry& e) { return e.dialog == &dialog; });
}

void FileDialogTable::removeTask(HTASK task) {
    std::erase_if(entries_, [task](const Entry& e) { return e.task == task; });
}

CommdlgLayer* CommdlgLayer::current_ = nullptr;

CommdlgLayer::CommdlgLayer() : previous_(current_) {
    current_ = this;
    if (kernel::Kernel* k = kernel::Kernel::tryCurrent()) {
        exitHandler_ = k->scheduler().addExitHandler(
            [this](kernel::Task& task) { fileDialogs_.removeTask(task.handle()); });
        haveExitHandler_ = true;
    }
}

CommdlgLayer::~CommdlgLayer() {
    if (haveExitHandler_)
        if (kernel::Kernel* k = kernel::Kernel::tryCurrent()) k->scheduler().removeExitHandler(exitHandler_);
    current_ = previous_;
}

CommdlgLayer& CommdlgLayer::current() {
    if (!current_) throw std::logic_error("no commdlg layer is installed");
    return *current_;
}

} // namespace win16::commdlg
