#include "user/windows/power_management.h"

#include <vector>

#include "user/windows/user_layer.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {
namespace {

// Each is looked up again before it hears: an answer may destroy any of them.
std::vector<HWND> TopLevelWindows(User& u) {
    std::vector<HWND> list;
    if (Window* desktop = u.windows().find(u.desktop()))
        for (HWND h : desktop->children)
            if (Window* w = u.windows().find(h); w && w->life == WindowLife::Alive) list.push_back(h);
    return list;
}

void Tell(User& u, WPARAM what) {
    for (HWND h : TopLevelWindows(u))
        if (Window* w = u.windows().find(h); w && w->life == WindowLife::Alive)
            SendMessage(h, WM_POWER, what, 0);
}

} // namespace

bool PowerManagement::handle(User& u, PowerEvent event) {
    switch (event) {
    case PowerEvent::Suspend: {
        if (asking_) return false;
        if (suspended_) return true;
        asking_ = true;
        bool agreed = true;
        for (HWND h : TopLevelWindows(u)) {
            Window* w = u.windows().find(h);
            if (!w || w->life != WindowLife::Alive) continue;
            // PWR_FAIL is -1 in a 16-bit answer; a wider answer with those low bits refuses the same.
            if (static_cast<INT>(LOWORD(SendMessage(h, WM_POWER, PWR_SUSPENDREQUEST, 0))) == PWR_FAIL) {
                agreed = false;
                break;
            }
        }
        asking_ = false;
        suspended_ = agreed;
        return agreed;
    }
    case PowerEvent::Resume:
        if (!suspended_) return true;
        suspended_ = false;
        Tell(u, PWR_SUSPENDRESUME);
        return true;
    case PowerEvent::Critical:
        suspended_ = false;
        Tell(u, PWR_CRITICALRESUME);
        return true;
    }
    return true;
}

} // namespace win16::user
