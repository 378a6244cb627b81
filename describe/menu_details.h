// Menus, scroll bars, system commands and timers; the scroll-code names that the clipboard viewer's
// scroll messages use too.
#pragma once

#include <windows.h>

// The name of a scroll-bar code (SB_...), empty above SB_ENDSCROLL.
LPCSTR HorzScrollName(WORD code);
LPCSTR VertScrollName(WORD code);
