// The end of the session as ExitWindows asks for it: every top-level window is asked with
// WM_QUERYENDSESSION, then told with WM_ENDSESSION whether the session ends. Once it has ended the host
// sees ended() and ends the tasks; the user layer itself only records it. The host going away ends it
// too, without a choice.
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
    // The host is going away, which no window can refuse: each is still asked, so that a program may
    // save its work, and then hears WM_ENDSESSION TRUE. Sends nothing when the session already ended.
    void hostEnding(User& u);

    bool ended() const { return code_.has_value(); }
    DWORD code() const { return code_.value_or(0); }

  private:
    std::optional<DWORD> code_;
    bool asking_ = false; // a window answering may call ExitWindows itself
    bool told_ = false;   // WM_ENDSESSION TRUE has gone out; it goes out once
};

} // namespace win16::user
