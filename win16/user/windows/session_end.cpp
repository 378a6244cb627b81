#include "user/windows/session_end.h"

#include <vector>

#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {

namespace {

std::vector<HWND> TopLevelWindows(User& u) {
    std::vector<HWND> list;
    if (Window* desktop = u.windows().find(u.desktop()))
        for (HWND h : desktop->children)
            if (Window* w = u.windows().find(h); w && w->life == WindowLife::Alive) list.push_back(h);
    return list;
}

} // namespace

bool EndSession(User& u, SessionEnd how) {
    if (u.sessionEnded) return true;
    std::vector<HWND> asked;
    bool agreed = true;
    for (HWND h : TopLevelWindows(u)) {
        if (!IsWindow(h)) continue;
        asked.push_back(h);
        if (!SendMessage(h, WM_QUERYENDSESSION, 0, 0) && how == SessionEnd::Ask) {
            agreed = false;
            asked.pop_back(); // the one that refused knows
            break;
        }
    }
    if (agreed) u.sessionEnded = true;
    for (HWND h : asked)
        if (IsWindow(h)) SendMessage(h, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
    return agreed;
}

} // namespace win16::user

using namespace win16::user;

BOOL ExitWindows(DWORD, UINT) {
    User* u = User::tryCurrent();
    if (!u || !EndSession(*u, SessionEnd::Ask)) return FALSE;
    // Windows would not return; here the host ends the session once the caller yields.
    if (u->seams().sessionEnded) u->seams().sessionEnded();
    return TRUE;
}
