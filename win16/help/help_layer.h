// The help engine's share of the system: the journal of WinHelp calls and the open viewers. The System
// makes one after the dialog layer (a test fixture may make its own); a viewer task that ends, however
// it ends, leaves the table.
#pragma once

#include <memory>
#include <vector>

#include "help/help_journal.h"
#include "help/viewer_table.h"

namespace win16::help {

class HelpLayer {
  public:
    HelpLayer();
    ~HelpLayer();
    HelpLayer(const HelpLayer&) = delete;
    HelpLayer& operator=(const HelpLayer&) = delete;

    // The installed layer; throws std::logic_error when there is none.
    static HelpLayer& current();
    static HelpLayer* tryCurrent() { return current_; }

    void record(WinHelpCall call) { calls_.push_back(std::move(call)); }
    const std::vector<WinHelpCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    ViewerTable& viewers() { return viewers_; }
    // The built-in help on help, compiled the first time it is shown.
    std::shared_ptr<const HelpDocument> helpOnHelp();

  private:
    std::vector<WinHelpCall> calls_;
    ViewerTable viewers_;
    std::shared_ptr<const HelpDocument> helpOnHelp_;
    unsigned exitHandler_ = 0;
    bool haveExitHandler_ = false;
    HelpLayer* previous_;
    static HelpLayer* current_;
};

} // namespace win16::help
