#include "session/host_title.h"

#include "win16/constants.h"
#include "win16/user.h"

namespace win16::session {

std::string HostTitle() {
    HWND top = GetActiveWindow();
    // An owner chain is short; the bound only guards against a cycle.
    for (int hops = 0; top && hops < 64; ++hops) {
        HWND owner = GetWindow(top, GW_OWNER);
        if (!owner) break;
        top = owner;
    }
    char text[128] = "";
    if (top) GetWindowText(top, text, sizeof text);
    return text[0] ? std::string("win16 - ") + text : std::string("win16");
}

} // namespace win16::session
