// FlashWindow: the caption turns to the other look through WM_NCACTIVATE, as the window's own procedure
// would see a change of activation drawn, and goes back to what the activation says without fInvert.
#include "user/input/input_routing.h"
#include "user/nonclient/desktop_window.h"
#include "win16/constants.h"

using namespace win16::user;

BOOL FlashWindow(HWND hwnd, BOOL fInvert) {
    User* u = User::tryCurrent();
    Desktop* d = Desktop::tryCurrent();
    if (!u || !d || !u->windows().find(hwnd)) return FALSE;
    const bool lookedActive = d->frameActive(hwnd);
    const bool active = TopLevelOf(*u, u->focusState().active()) == hwnd;
    SendMessage(hwnd, WM_NCACTIVATE, (fInvert ? !lookedActive : active) ? TRUE : FALSE, 0);
    return lookedActive ? TRUE : FALSE;
}
