// DOS's date and time: a virtual clock starts at its fixed moment and moves with the ticks, across days
// and years; setting the time or date moves only this clock, and refuses what DOS refuses.
#include <chrono>
#include <ctime>
#include <tuple>

#include <gtest/gtest.h>

#include "dos.h"
#include "kernel/kernel.h"

using win16::kernel::DosClock;
using win16::kernel::Kernel;

namespace {

class DosTime : public ::testing::Test {
  protected:
    Kernel kernel;
    DWORD ticks = 0;
    void SetUp() override {
        kernel.dosClock().useTicks([this] { return ticks; });
    }
    std::string Now() {
        _dostime_t t;
        _dosdate_t d;
        _dos_gettime(&t);
        _dos_getdate(&d);
        char text[40];
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %u %02u:%02u:%02u.%02u", d.year, d.month, d.day,
                      d.dayofweek, t.hour, t.minute, t.second, t.hsecond);
        return text;
    }
};

TEST_F(DosTime, MovesWithTheTicks) {
    struct Case {
        DWORD ticks;
        const char* now;
    } cases[] = {
        {0, "1993-03-01 1 10:09:30.00"},
        {1234, "1993-03-01 1 10:09:31.23"},
        {50'000, "1993-03-01 1 10:10:20.00"},
        {13 * 3'600'000 + 50 * 60'000 + 30'000, "1993-03-02 2 00:00:00.00"},
    };
    for (const Case& c : cases) {
        ticks = c.ticks;
        EXPECT_EQ(Now(), c.now) << c.ticks;
    }
}

TEST_F(DosTime, SettingMovesThisClockAndRefusesWhatDosRefuses) {
    _dostime_t late{23, 59, 59, 50};
    EXPECT_EQ(_dos_settime(&late), 0u);
    EXPECT_EQ(Now(), "1993-03-01 1 23:59:59.50");
    ticks += 500;
    EXPECT_EQ(Now(), "1993-03-02 2 00:00:00.00") << "and goes on from there";
    _dosdate_t leap{29, 2, 1996, 0};
    EXPECT_EQ(_dos_setdate(&leap), 0u);
    EXPECT_EQ(Now(), "1996-02-29 4 00:00:00.00");

    _dostime_t badTimes[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 100}};
    for (_dostime_t& bad : badTimes)
        EXPECT_NE(_dos_settime(&bad), 0u);
    _dosdate_t badDates[] = {{29, 2, 1997, 0}, {31, 4, 1995, 0}, {1, 13, 1993, 0},
                             {0, 1, 1993, 0},  {1, 1, 1979, 0},  {1, 1, 2100, 0}};
    for (_dosdate_t& bad : badDates)
        EXPECT_NE(_dos_setdate(&bad), 0u);
    EXPECT_NE(_dos_settime(nullptr), 0u);
    EXPECT_EQ(Now(), "1996-02-29 4 00:00:00.00") << "nothing refused changed it";
}

TEST(DosHostTime, FollowsTheHostWhenNoTicksAreGiven) {
    // The host's local time to the second, read on both sides of the clock: the reading lies between,
    // even as a minute, day or year turns over meanwhile.
    using Moment = std::tuple<int, int, int, int, int, int>;
    auto host = [] {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&seconds, &local);
        return Moment{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
    };
    DosClock clock;
    const Moment before = host();
    const auto now = clock.now();
    const Moment after = host();
    const Moment read{now.year, now.month, now.day, now.hour, now.minute, now.second};
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

} // namespace
