// Layers of their own for each test, below the session: what the core and the controls do on their own,
// with no UI layer and no desktop filling their seams.
#pragma once

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/windows/user_layer.h"

namespace win16::testing {

// A kernel, a GDI of 640 x 480 and the user core, on a virtual clock.
struct CoreLayers {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};

    win16::kernel::Kernel& kernelLayer() { return kernel; }
    win16::user::User& userLayer() { return user; }
    // The tasks a test started end with it.
    void shutDown() { kernel.scheduler().shutdown(); }
};

// The core with the standard control classes.
struct ControlLayers : CoreLayers {
    win16::user::controls::ControlLayer controls;
};

} // namespace win16::testing
