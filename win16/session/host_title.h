// The title of the host's own window: "win16", and the title of the program the user is working in.
#pragma once

#include <string>

namespace win16::session {

// From the active window, or the window that owns it (a dialog's program), through the public API.
std::string HostTitle();

} // namespace win16::session
