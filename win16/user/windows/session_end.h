// The end of the session as ExitWindows asks for it: every top-level window is asked with
// WM_QUERYENDSESSION, then told with WM_ENDSESSION whether the session ends. Once it has ended the host
// sees ended() and ends the tasks; the user layer itself only records it.
#pragma once

#include <optional>

#include "win16/types.h"

namespace win16::user {

class User;

class SessionEnd {
  public:
    // Asks every top-level window in Z order. One that refuses stops the asking; those that agreed
    // hear WM_ENDSESSION FALSE. When all agree, each hears WM_ENDSESSION TRUE and the session has
    // ended with `code`. Answers whether it ended.
    bool request(User& u, DWORD code);

    bool ended() const { return code_.has_value(); }
    DWORD code() const { return code_.value_or(0); }

  private:
    std::optional<DWORD> code_;
    bool asking_ = false; // a window answering may call ExitWindows itself
};

} // namespace win16::user
