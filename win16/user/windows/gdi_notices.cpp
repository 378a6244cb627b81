#include "user/windows/gdi_notices.h"

#include "user/input/input_routing.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/print.h"

namespace win16::user {

bool GdiNotices::inForeground(HWND hwnd) const {
    const HWND active = user_.focusState().active();
    return hwnd && active && TopLevelOf(user_, hwnd) == active;
}

void GdiNotices::paletteIsChanging(HWND hwnd) {
    SendMessage(HWND_BROADCAST, WM_PALETTEISCHANGING, hwnd, 0);
}

void GdiNotices::paletteChanged(HWND hwnd) {
    SendMessage(HWND_BROADCAST, WM_PALETTECHANGED, hwnd, 0);
}

void GdiNotices::spoolerStatus(WORD jobsLeft) {
    // Posted: the spooler is inside the printing program's GDI call, and the Print Manager may be
    // that very program.
    if (HWND manager = FindWindow(PRINTMANAGER_CLASS, nullptr))
        PostMessage(manager, WM_SPOOLERSTATUS, PR_JOBSTATUS, MAKELPARAM(jobsLeft, 0));
}

void GdiNotices::sysColorsChanged() {
    SysColorsChanged(user_);
}

} // namespace win16::user
