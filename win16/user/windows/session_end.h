// Ending the Windows session: every top-level window is asked WM_QUERYENDSESSION, nearest first, and
// then told with WM_ENDSESSION whether the session ends. ExitWindows asks and gives up at the first
// refusal; the host going away cannot be refused, so it asks (a program may save its work) and ends.
#pragma once

#include "user/windows/user_layer.h"

namespace win16::user {

enum class SessionEnd : BYTE {
    Ask,   // a refusal keeps the session: those that agreed hear WM_ENDSESSION FALSE
    Force, // every window is asked and then hears WM_ENDSESSION TRUE, whatever it answered
};

// Answers whether the session ends. Once it has, a second call sends nothing.
bool EndSession(User& u, SessionEnd how);

} // namespace win16::user
