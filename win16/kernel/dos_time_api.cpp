// DOS's date and time functions over the kernel's SessionClock.
#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/dostime.h"

using win16::kernel::Kernel;

void DosGetDate(DOSDATE* lpDate) {
    if (!lpDate) return;
    const auto r = Kernel::current().sessionClock().now();
    lpDate->wYear = static_cast<WORD>(r.fields.tm_year + 1900);
    lpDate->bMonth = static_cast<BYTE>(r.fields.tm_mon + 1);
    lpDate->bDay = static_cast<BYTE>(r.fields.tm_mday);
    lpDate->bDayOfWeek = static_cast<BYTE>(r.fields.tm_wday);
}

void DosGetTime(DOSTIME* lpTime) {
    if (!lpTime) return;
    const auto r = Kernel::current().sessionClock().now();
    lpTime->bHour = static_cast<BYTE>(r.fields.tm_hour);
    lpTime->bMinute = static_cast<BYTE>(r.fields.tm_min);
    lpTime->bSecond = static_cast<BYTE>(r.fields.tm_sec);
    lpTime->bHundredths = static_cast<BYTE>(r.milliseconds / 10);
}

BOOL DosSetDate(const DOSDATE* lpDate) {
    return lpDate && Kernel::current().sessionClock().setDate(lpDate->wYear, lpDate->bMonth, lpDate->bDay)
               ? TRUE
               : FALSE;
}

BOOL DosSetTime(const DOSTIME* lpTime) {
    return lpTime && Kernel::current().sessionClock().setTime(lpTime->bHour, lpTime->bMinute, lpTime->bSecond,
                                                              lpTime->bHundredths)
               ? TRUE
               : FALSE;
}
