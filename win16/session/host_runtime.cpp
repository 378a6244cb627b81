#include "session/host_runtime.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "win16/farptr.h"

namespace win16::session {

HostRuntime::HostRuntime() : kernel_(std::make_unique<kernel::Kernel>()) {}

// The window manager goes before the kernel it stands on.
HostRuntime::~HostRuntime() {
    user_.reset();
}

bool HostRuntime::placeSegment(WORD selector, const BYTE* bytes, std::size_t size) {
    if (user_) throw std::logic_error("segments are placed before the window manager starts");
    if (size == 0 || size > 0x10000) return false;
    const auto length = static_cast<DWORD>(size);
    if (!kernel_->selectors().allocateAt(selector, length, kernel::SegmentKind::GlobalBlock)) return false;
    std::copy(bytes, bytes + size, FarResolve(MAKELP(selector, 0), length, Access::Write));
    return true;
}

void HostRuntime::startWindows() {
    if (!user_) user_ = std::make_unique<user::User>(*kernel_);
}

} // namespace win16::session
