#include "kernel/dos_clock.h"

#include <chrono>
#include <ctime>

namespace win16::kernel {

namespace {

using namespace std::chrono;

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr sys_days kDosEpoch = sys_days(year(1980) / January / 1);

std::int64_t DaysFromEpoch(int y, unsigned m, unsigned d) {
    return (sys_days(year(y) / month(m) / day(d)) - kDosEpoch).count();
}

std::int64_t MsOf(const DosDateTime& t) {
    return DaysFromEpoch(t.year, t.month, t.day) * kMsPerDay +
           ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.hundredths * 10LL;
}

} // namespace

std::int64_t DosClock::base() const {
    if (ticks_) return MsOf(kVirtualStart) + ticks_();
    // The host's local time: its UTC instant moved by the zone's offset.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
    return sinceEpoch + local.tm_gmtoff * 1000LL -
           (kDosEpoch - sys_days(year(1970) / January / 1)).count() * kMsPerDay;
}

DosDateTime DosClock::now() const {
    std::int64_t ms = base() + offset_;
    const std::int64_t lastDay = DaysFromEpoch(2099, 12, 31);
    ms = std::clamp<std::int64_t>(ms, 0, lastDay * kMsPerDay + kMsPerDay - 1);
    const std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    const year_month_day date{kDosEpoch + std::chrono::days(days)};
    DosDateTime t;
    t.year = static_cast<WORD>(static_cast<int>(date.year()));
    t.month = static_cast<BYTE>(static_cast<unsigned>(date.month()));
    t.day = static_cast<BYTE>(static_cast<unsigned>(date.day()));
    t.dayOfWeek = static_cast<BYTE>(weekday(sys_days(date)).c_encoding());
    t.hour = static_cast<BYTE>(rest / 3'600'000);
    rest %= 3'600'000;
    t.minute = static_cast<BYTE>(rest / 60'000);
    rest %= 60'000;
    t.second = static_cast<BYTE>(rest / 1000);
    t.hundredths = static_cast<BYTE>(rest % 1000 / 10);
    return t;
}

void DosClock::setTo(std::int64_t wanted) {
    offset_ = wanted - base();
}

bool DosClock::setTime(BYTE hour, BYTE minute, BYTE second, BYTE hundredths) {
    if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) return false;
    DosDateTime t = now();
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.hundredths = hundredths;
    setTo(MsOf(t));
    return true;
}

bool DosClock::setDate(WORD y, BYTE m, BYTE d) {
    if (y < 1980 || y > 2099 || !year_month_day(year(y) / month(m) / day(d)).ok()) return false;
    DosDateTime t = now();
    t.year = y;
    t.month = m;
    t.day = d;
    setTo(MsOf(t));
    return true;
}

} // namespace win16::kernel
