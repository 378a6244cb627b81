// The bar of a control that scrolls its own content (a list box, a multiline edit): range 0..last, where
// last is 0 when everything fits. Such a bar either goes away while there is nothing to scroll, as
// SetScrollRange makes it, or stays with grey arrows and no thumb (LBS_DISABLENOSCROLL, the edit).
#pragma once

#include "win16/types.h"

namespace win16::user::controls {

enum class WhenContentFits { HideBar, KeepBar };

// fnBar is SB_VERT or SB_HORZ. Redraws only what a change of showing needs; the position is the caller's.
void SetContentRange(HWND hwnd, INT fnBar, INT last, WhenContentFits fits);

} // namespace win16::user::controls
