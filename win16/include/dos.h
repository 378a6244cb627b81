// DOS's date and time of day, in the C runtime's form that Windows 3.1 programs call. A program that
// changes them tells every top-level window with SendMessage(HWND_BROADCAST, WM_TIMECHANGE, 0, 0).
#pragma once

#include "win16/types.h"

struct _dostime_t {
    BYTE hour;    // 0..23
    BYTE minute;  // 0..59
    BYTE second;  // 0..59
    BYTE hsecond; // hundredths, 0..99
};

struct _dosdate_t {
    BYTE day;       // 1..31
    BYTE month;     // 1..12
    WORD year;      // 1980..2099
    BYTE dayofweek; // 0 is Sunday
};

void _dos_gettime(struct _dostime_t* time);
void _dos_getdate(struct _dosdate_t* date);
// 0 when set; nonzero, and nothing changes, for a time or date out of range.
unsigned _dos_settime(struct _dostime_t* time);
unsigned _dos_setdate(struct _dosdate_t* date);
