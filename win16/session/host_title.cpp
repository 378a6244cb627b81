#include "session/host_title.h"

#include "win16/constants.h"
#include "win16/user.h"

namespace win16::session {

const std::string& HostTitle::current(user::User& u) {
    HWND top = GetActiveWindow();
    // An owner chain is short; the bound only guards against a cycle.
    for (int hops = 0; top && hops < 64; ++hops) {
        HWND owner = GetWindow(top, GW_OWNER);
        if (!owner) break;
        top = owner;
    }
    const user::Window* w = top ? u.windows().find(top) : nullptr;
    if (!w) top = 0;
    if (known_ && top == top_ && (!w || w->text == kept_)) return title_;
    known_ = true;
    top_ = top;
    kept_ = w ? w->text : std::string();
    char text[128] = "";
    if (top) GetWindowText(top, text, sizeof text);
    title_ = text[0] ? std::string("win16 - ") + text : std::string("win16");
    return title_;
}

} // namespace win16::session
