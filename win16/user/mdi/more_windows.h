// "More Windows...": the dialog that lists every document of an MDI client when the window menu shows
// only the first nine. Its template is built in memory, as the client has no resources of its own.
#pragma once

#include "win16/types.h"

namespace win16::user::mdi {

class MdiClient;

// Runs the dialog over the frame; the document chosen, or 0 when it was cancelled.
HWND ChooseDocument(const MdiClient& client);

} // namespace win16::user::mdi
