#include "user/input/tracking_loop.h"

#include "user/windows/user_layer.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {

bool HostHasNothingToWaitFor() {
    User* u = User::tryCurrent();
    return !u || (u->currentTask() == 0 && u->scheduler().idle());
}

bool RunTrackingLoop(HWND hwnd, std::optional<INT> filter, const std::function<TrackStep(const MSG&)>& take) {
    bool captured = GetCapture() == hwnd;
    MSG msg;
    while (IsWindow(hwnd) && (!captured || GetCapture() == hwnd)) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // The host with every task asleep has nothing left to wait for: no input can come.
            if (HostHasNothingToWaitFor()) return false;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<INT>(msg.wParam));
            return false;
        }
        if (filter && CallMsgFilter(&msg, *filter)) continue;
        switch (take(msg)) {
        case TrackStep::Handled: break;
        case TrackStep::Done: return true;
        case TrackStep::Pass:
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            break;
        }
    }
    return false;
}

} // namespace win16::user
