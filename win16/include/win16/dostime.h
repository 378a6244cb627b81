// The date and time of day as DOS keeps them (INT 21h functions 2Ah to 2Dh): the session's own clock,
// which starts at the host's local time. Setting it moves only the session's clock; a program that
// changes it tells every top-level window with WM_TIMECHANGE, as on Windows.
#pragma once

#include "win16/types.h"

struct DOSDATE {
    WORD wYear;      // 1980 to 2099
    BYTE bMonth;     // 1 to 12
    BYTE bDay;       // 1 to 31
    BYTE bDayOfWeek; // 0 = Sunday; ignored when setting
};
struct DOSTIME {
    BYTE bHour;       // 0 to 23
    BYTE bMinute;     // 0 to 59
    BYTE bSecond;     // 0 to 59
    BYTE bHundredths; // 0 to 99
};

void DosGetDate(DOSDATE* lpDate);
void DosGetTime(DOSTIME* lpTime);
// FALSE, and the clock unchanged, for a date or time DOS refuses (31 April, 25:00, 1979).
BOOL DosSetDate(const DOSDATE* lpDate);
BOOL DosSetTime(const DOSTIME* lpTime);
