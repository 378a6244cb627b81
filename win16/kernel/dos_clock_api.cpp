// The C runtime's DOS date and time functions, on the kernel's DOS clock.
#include "dos.h"

#include "kernel/kernel.h"

namespace {
win16::kernel::DosClock& dosClock() {
    return win16::kernel::Kernel::current().dosClock();
}
// What DOS answers for a value it refuses (EINVAL).
constexpr unsigned kInvalid = 22;
} // namespace

void _dos_gettime(struct _dostime_t* time) {
    if (!time) return;
    const win16::kernel::DosDateTime t = dosClock().now();
    *time = {t.hour, t.minute, t.second, t.hundredths};
}

void _dos_getdate(struct _dosdate_t* date) {
    if (!date) return;
    const win16::kernel::DosDateTime t = dosClock().now();
    *date = {t.day, t.month, t.year, t.dayOfWeek};
}

unsigned _dos_settime(struct _dostime_t* time) {
    return time && dosClock().setTime(time->hour, time->minute, time->second, time->hsecond) ? 0 : kInvalid;
}

unsigned _dos_setdate(struct _dosdate_t* date) {
    return date && dosClock().setDate(date->year, date->month, date->day) ? 0 : kInvalid;
}
