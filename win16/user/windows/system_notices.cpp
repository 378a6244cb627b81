// What USER tells every top-level window when something system-wide changes under it.
#include "gdi/gdi_layer.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"

namespace win16::user {

std::vector<HWND> TopLevelWindows(User& u) {
    std::vector<HWND> list;
    if (Window* desktop = u.windows().find(u.desktop()))
        for (HWND h : desktop->children)
            if (StillAlive(u, h)) list.push_back(h);
    return list;
}

bool StillAlive(User& u, HWND hwnd) {
    Window* w = u.windows().find(hwnd);
    return w && w->life == WindowLife::Alive;
}

void SysColorsChanged(User& u) {
    SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    const Window* desktop = u.windows().find(u.desktop());
    if (!desktop) return;
    // Frames, clients and the desktop all draw with the old colours until they paint again.
    InvalidateScreen(u, gdi::Box::from(desktop->windowRect), 0);
}

void CompactingTooLong(User&, WORD share) {
    SendMessage(HWND_BROADCAST, WM_COMPACTING, share, 0);
}

void SystemErrorUnshown(User& u, WORD when) {
    const HTASK self = u.currentTask();
    for (HWND h : TopLevelWindows(u)) {
        // The failing task's own code is what went wrong: it is not asked again.
        const Window* w = u.windows().find(h);
        if (w && w->task != self && StillAlive(u, h)) SendMessage(h, WM_SYSTEMERROR, when, 0);
    }
    // A task past its windows' release has no queue to keep: the one the sends made goes again.
    kernel::Task* task = u.scheduler().currentTask();
    if (task && task->state() == kernel::TaskState::Ending) u.releaseQueue(*task);
}

} // namespace win16::user
