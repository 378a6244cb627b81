// The notifications the system sends to all top-level windows: end of session, colours, fonts, time,
// the initialisation file, device modes, the spooler, memory compaction, power, communication ports
// and the palette. Part of the menu and system family: answers as a family does.
#pragma once

#include <windows.h>

BOOL FormatSystemDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);

// The share of time spent compacting memory, in percent, from WM_COMPACTING's wParam (0xF000 is
// all of it).
INT CompactingPercentage(WPARAM wParam);
