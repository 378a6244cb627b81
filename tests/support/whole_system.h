// A whole headless system (every layer, the desktop and the UI) for each test.
#pragma once

#include "session/system.h"

namespace win16::testing {

struct WholeSystem {
    win16::session::System system;

    win16::kernel::Kernel& kernelLayer() { return system.kernel(); }
    win16::user::User& userLayer() { return system.user(); }
    // The system ends its tasks as it goes.
    void shutDown() {}
};

} // namespace win16::testing
