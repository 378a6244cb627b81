// CLOCK's window place as CLOCK.INI keeps it: "left,top,right,bottom", four numbers of at most five
// digits within the 16-bit range, each with an optional minus sign, and nothing else. Nothing here
// calls the system.
#pragma once

#include <windows.h>

// TRUE, and the four numbers in rc, when the text is such a place.
BOOL ReadPlaceText(LPCSTR text, RECT* rc);
