#include "help/help_layer.h"

#include <algorithm>
#include <stdexcept>

#include "help/help_on_help.h"
#include "kernel/kernel.h"

namespace win16::help {

HelpLayer* HelpLayer::current_ = nullptr;

HelpLayer::HelpLayer() : previous_(current_) {
    current_ = this;
    if (kernel::Kernel* k = kernel::Kernel::tryCurrent()) {
        exitHandler_ = k->scheduler().addExitHandler([this](kernel::Task& task) {
            // A viewer that ends (closed, quit or faulted) gives up its file; a caller that ends needs
            // no viewer any more, though the viewers it opened stay for the user to close.
            if (Viewer* v = viewers_.findByTask(task.handle())) viewers_.remove(v->id);
            for (Viewer* v : viewers_.usedBy(task.handle()))
                std::erase_if(v->callers, [&task](const HelpCaller& c) { return c.task == task.handle(); });
        });
        haveExitHandler_ = true;
    }
}

HelpLayer::~HelpLayer() {
    if (haveExitHandler_)
        if (kernel::Kernel* k = kernel::Kernel::tryCurrent()) k->scheduler().removeExitHandler(exitHandler_);
    current_ = previous_;
}

HelpLayer& HelpLayer::current() {
    if (!current_) throw std::logic_error("no help layer is installed");
    return *current_;
}

std::shared_ptr<const HelpDocument> HelpLayer::helpOnHelp() {
    if (!helpOnHelp_) helpOnHelp_ = std::make_shared<const HelpDocument>(CompileHelpOnHelp());
    return helpOnHelp_;
}

std::vector<WinHelpCall> RecordedWinHelpCalls() {
    HelpLayer* layer = HelpLayer::tryCurrent();
    return layer ? layer->calls() : std::vector<WinHelpCall>{};
}

void ClearRecordedWinHelpCalls() {
    if (HelpLayer* layer = HelpLayer::tryCurrent()) layer->clearCalls();
}

} // namespace win16::help
