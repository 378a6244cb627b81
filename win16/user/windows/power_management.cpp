#include "user/windows/power_management.h"

#include <vector>

#include "user/windows/user_layer.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {
namespace {

void Tell(User& u, WPARAM what) {
    for (HWND h : TopLevelWindows(u))
        if (StillAlive(u, h)) SendMessage(h, WM_POWER, what, 0);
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
            if (!StillAlive(u, h)) continue;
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
