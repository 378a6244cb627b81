// What the power-management driver tells the top-level windows as the machine suspends and resumes:
// WM_POWER with PWR_SUSPENDREQUEST before an ordinary suspend (a window may refuse it with PWR_FAIL),
// PWR_SUSPENDRESUME once the machine is back from it, PWR_CRITICALRESUME after a critical suspend
// nobody was asked about.
#pragma once

#include "win16/types.h"

namespace win16::user {

class User;

// What the host's machine did.
enum class PowerEvent : BYTE {
    Suspend,  // asks to suspend; it happens only if no window refuses
    Resume,   // back from an agreed suspend
    Critical, // suspended without asking (the battery ran out) and back again
};

class PowerManagement {
  public:
    // Tells the top-level windows in Z order. Answers false only for a suspend a window refused; the
    // machine then does not suspend, so a later Resume says nothing. A Resume while not suspended
    // says nothing either.
    bool handle(User& u, PowerEvent event);

    bool suspended() const { return suspended_; }

  private:
    bool suspended_ = false;
    bool asking_ = false; // a window answering may make the host suspend again
};

} // namespace win16::user
