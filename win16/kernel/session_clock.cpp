#include "kernel/session_clock.h"

namespace win16::kernel {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

std::chrono::system_clock::time_point SessionClock::sessionNow() const {
    return (hostNow_ ? hostNow_() : std::chrono::system_clock::now()) + offset_;
}

SessionClock::Reading SessionClock::now() const {
    using namespace std::chrono;
    const auto t = sessionNow();
    const std::time_t seconds = system_clock::to_time_t(t);
    Reading r;
    localtime_r(&seconds, &r.fields);
    r.milliseconds = static_cast<int>(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    if (r.milliseconds < 0) r.milliseconds += 1000;
    return r;
}

bool SessionClock::moveTo(std::tm fields, int milliseconds) {
    using namespace std::chrono;
    fields.tm_isdst = -1;
    const std::time_t target = std::mktime(&fields);
    if (target == static_cast<std::time_t>(-1)) return false;
    const auto wanted = system_clock::from_time_t(target) + std::chrono::milliseconds(milliseconds);
    offset_ += duration_cast<std::chrono::milliseconds>(wanted - sessionNow());
    return true;
}

bool SessionClock::setDate(int year, int month, int day) {
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month))
        return false;
    Reading r = now();
    r.fields.tm_year = year - 1900;
    r.fields.tm_mon = month - 1;
    r.fields.tm_mday = day;
    return moveTo(r.fields, r.milliseconds);
}

bool SessionClock::setTime(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
        hundredths > 99)
        return false;
    Reading r = now();
    r.fields.tm_hour = hour;
    r.fields.tm_min = minute;
    r.fields.tm_sec = second;
    return moveTo(r.fields, hundredths * 10);
}

} // namespace win16::kernel
