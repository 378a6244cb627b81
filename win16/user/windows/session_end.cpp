#include "user/windows/session_end.h"

#include <vector>

#include "user/windows/user_layer.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {
bool SessionEnd::request(User& u, DWORD code) {
    if (ended()) return true;
    if (asking_ || told_) return false;
    asking_ = true;
    std::vector<HWND> asked;
    bool agreed = true;
    for (HWND h : TopLevelWindows(u)) {
        if (!StillAlive(u, h)) continue;
        if (!SendMessage(h, WM_QUERYENDSESSION, 0, 0)) {
            agreed = false;
            break;
        }
        asked.push_back(h);
    }
    for (HWND h : agreed ? TopLevelWindows(u) : asked)
        if (StillAlive(u, h)) SendMessage(h, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
    asking_ = false;
    if (agreed) code_ = code, told_ = true;
    return agreed;
}

void SessionEnd::hostEnding(User& u) {
    if (told_ || asking_) return;
    asking_ = true;
    for (HWND h : TopLevelWindows(u))
        if (StillAlive(u, h)) SendMessage(h, WM_QUERYENDSESSION, 0, 0);
    told_ = true;
    for (HWND h : TopLevelWindows(u))
        if (StillAlive(u, h)) SendMessage(h, WM_ENDSESSION, TRUE, 0);
    asking_ = false;
}

} // namespace win16::user

BOOL ExitWindows(DWORD dwReturnCode, UINT) {
    using win16::user::User;
    User& u = User::current();
    if (!u.sessionEnd().request(u, dwReturnCode)) return FALSE;
    // As on Windows, a program whose call ended the session does not go on: its task waits here until
    // the host ends it with the rest.
    if (u.currentTask())
        for (;;)
            u.scheduler().sleep();
    return TRUE;
}
