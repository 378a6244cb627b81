// What a starting system takes from WIN.INI, as Windows does when it starts: the system colours of
// [colors], the icon spacing of [Desktop] and the font files of [fonts]. Runs before any window
// exists, so nobody is told.
#pragma once

namespace win16::kernel {
class Kernel;
}
namespace win16::gdi {
class Gdi;
}

namespace win16::session {

void ApplyWinIniSettings(kernel::Kernel& kernel, gdi::Gdi& gdi);

} // namespace win16::session
