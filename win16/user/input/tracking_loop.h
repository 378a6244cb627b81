// The loop the frame runs while the mouse button (or the keyboard) is busy with one of its parts: moving
// or sizing, a caption button held down, a scroll bar pressed. The messages of the tracking go to the
// tracker; every other message goes on as usual, so the rest of the program keeps painting and messages
// sent from other tasks are served meanwhile.
#pragma once

#include <functional>
#include <optional>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

enum class TrackStep : BYTE {
    Handled, // the tracker took the message; go on tracking
    Pass,    // not the tracker's: translate and dispatch it
    Done,    // the tracking is over
};

// Runs until `take` says Done, hwnd goes away or loses the capture (when it held it), or no input can
// come any more (HostHasNothingToWaitFor). `filter` is the WH_MSGFILTER code (MSGF_MOVE, MSGF_SIZE,
// MSGF_SCROLLBAR...); a loop no code names passes no message through the filter hooks. A WM_QUIT ends
// the tracking and is posted again for the program's own loop. Answers false when the tracking was cut
// short.
bool RunTrackingLoop(HWND hwnd, std::optional<INT> filter, const std::function<TrackStep(const MSG&)>& take);

// A modal loop run by the host (outside every task) while every task sleeps: nothing can put input or
// time into its queue until the loop gives the host back, so the loop must end rather than wait.
bool HostHasNothingToWaitFor();

} // namespace win16::user
