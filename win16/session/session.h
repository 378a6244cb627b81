// A whole session as the `win16` command runs it: options in, a system up, programs started, the script
// or the person at the display driving it, and an exit status that says whether all went well.
#pragma once

#include <ostream>

#include "session/options.h"

namespace win16::session {

// Exit statuses.
inline constexpr int kSessionWentWell = 0;
inline constexpr int kSessionFailed = 1;   // a program or a check did not go well
inline constexpr int kSessionBadInput = 2; // bad options or a bad script: nothing ran

// `report` receives what went wrong, one line each.
int RunSession(const SessionOptions& options, std::ostream& report);

} // namespace win16::session
