#include "commdlg/commdlg_layer.h"

#include <stdexcept>

#include "kernel/kernel.h"

namespace win16::commdlg {

CommdlgLayer* CommdlgLayer::current_ = nullptr;

CommdlgLayer::CommdlgLayer() : previous_(current_) {
    current_ = this;
    if (kernel::Kernel* k = kernel::Kernel::tryCurrent()) {
        exitHandler_ = k->scheduler().addExitHandler([this](kernel::Task& task) {
            fileDialogs_.removeTask(task.handle());
            printDialogs_.removeTask(task.handle());
        });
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
