// The runtime for a host tool that calls the API itself, outside any task: a kernel, then a window
// manager on the virtual clock, with no screen, no controls and no programs. Far segments at chosen
// selectors may be placed before the window manager starts, while nearly every selector is free.
#pragma once

#include <cstddef>
#include <memory>

#include "win16/types.h"

namespace win16::kernel {
class Kernel;
}
namespace win16::user {
class User;
}

namespace win16::session {

class HostRuntime {
  public:
    // Installs a kernel as the current one.
    HostRuntime();
    ~HostRuntime();
    HostRuntime(const HostRuntime&) = delete;
    HostRuntime& operator=(const HostRuntime&) = delete;

    // A writable global block at exactly `selector` holding `size` bytes copied from `bytes` (GlobalLock
    // answers it with the selector as the handle). False when the selector is taken or not one the
    // runtime hands out. Only before startWindows().
    bool placeSegment(WORD selector, const BYTE* bytes, std::size_t size);

    // Installs the window manager; the window, message and resource functions work from here on.
    void startWindows();

  private:
    std::unique_ptr<kernel::Kernel> kernel_;
    std::unique_ptr<user::User> user_;
};

} // namespace win16::session
