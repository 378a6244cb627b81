// The title of the host's own window: "win16", and the title of the program the user is working in.
#pragma once

#include <string>

#include "user/windows/user_layer.h"

namespace win16::session {

// From the active window, or the window that owns it (a dialog's program), asked with WM_GETTEXT. The
// host looks after every rest, so the window is asked again only once it is another window or the text
// the window manager keeps for it changed, as the caption is drawn anew only then.
class HostTitle {
  public:
    const std::string& current(user::User& u);

  private:
    bool known_ = false;
    HWND top_ = 0;
    std::string kept_; // top_'s text in the window manager when it was last asked
    std::string title_ = "win16";
};

} // namespace win16::session
