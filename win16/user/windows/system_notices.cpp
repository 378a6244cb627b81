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

} // namespace win16::user
