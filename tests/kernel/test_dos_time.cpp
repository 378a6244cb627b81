// The session's date and time: DOS's checks on what is set, the other half of the reading kept, and the
// clock going on from the new time as the host's does.
#include <gtest/gtest.h>

#include <chrono>

#include "kernel/kernel.h"
#include "kernel/session_clock.h"
#include "win16/dostime.h"

using win16::kernel::SessionClock;

namespace {

TEST(SessionClock, SetsOnlyRealDatesAndTimesAndKeepsTheOtherHalf) {
    auto host = std::chrono::system_clock::from_time_t(1700000000) + std::chrono::milliseconds(250);
    SessionClock clock([&] { return host; });
    const auto before = clock.now();
    struct Case {
        int year, month, day;
        bool ok;
    } dates[] = {{1992, 4, 6, true},   {2000, 2, 29, true},   {1900, 2, 29, false},
                 {2100, 1, 1, false},  {1979, 12, 31, false}, {1995, 4, 31, false},
                 {1995, 13, 1, false}, {1995, 1, 0, false},   {2099, 12, 31, true}};
    for (const Case& c : dates) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        auto last = clock.now();
        EXPECT_EQ(clock.setDate(c.year, c.month, c.day), c.ok);
        auto r = clock.now();
        if (c.ok) {
            EXPECT_EQ(r.fields.tm_year + 1900, c.year);
            EXPECT_EQ(r.fields.tm_mon + 1, c.month);
            EXPECT_EQ(r.fields.tm_mday, c.day);
        } else {
            EXPECT_EQ(r.fields.tm_yday, last.fields.tm_yday);
            EXPECT_EQ(r.fields.tm_year, last.fields.tm_year);
        }
        EXPECT_EQ(r.fields.tm_hour, before.fields.tm_hour);
        EXPECT_EQ(r.fields.tm_min, before.fields.tm_min);
        EXPECT_EQ(r.fields.tm_sec, before.fields.tm_sec);
    }
    EXPECT_FALSE(clock.setTime(24, 0, 0, 0));
    EXPECT_FALSE(clock.setTime(12, 60, 0, 0));
    EXPECT_FALSE(clock.setTime(12, 0, 60, 0));
    EXPECT_FALSE(clock.setTime(12, 0, 0, 100));
    ASSERT_TRUE(clock.setTime(23, 59, 58, 50));
    auto r = clock.now();
    EXPECT_EQ(r.fields.tm_year + 1900, 2099);
    EXPECT_EQ(r.fields.tm_hour, 23);
    EXPECT_EQ(r.fields.tm_sec, 58);
    EXPECT_EQ(r.milliseconds, 500);
    // Time goes on from there: two seconds later it is the next day... of a year DOS cannot set.
    host += std::chrono::seconds(2);
    r = clock.now();
    EXPECT_EQ(r.fields.tm_year + 1900, 2100);
    EXPECT_EQ(r.fields.tm_hour, 0);
    EXPECT_EQ(r.fields.tm_sec, 0);
}

TEST(DosTime, TheFunctionsReadAndSetTheKernelsClock) {
    win16::kernel::Kernel kernel;
    DOSDATE date{1993, 6, 15, 0};
    ASSERT_TRUE(DosSetDate(&date));
    DOSTIME time{9, 30, 0, 0};
    ASSERT_TRUE(DosSetTime(&time));
    DOSDATE d{};
    DOSTIME t{};
    DosGetDate(&d);
    DosGetTime(&t);
    EXPECT_EQ(d.wYear, 1993);
    EXPECT_EQ(d.bMonth, 6);
    EXPECT_EQ(d.bDay, 15);
    EXPECT_EQ(d.bDayOfWeek, 2); // a Tuesday
    EXPECT_EQ(t.bHour, 9);
    EXPECT_EQ(t.bMinute, 30);
    DOSDATE bad{1993, 2, 30, 0};
    EXPECT_FALSE(DosSetDate(&bad));
    EXPECT_FALSE(DosSetDate(nullptr));
    EXPECT_FALSE(DosSetTime(nullptr));
    DosGetDate(&d);
    EXPECT_EQ(d.bMonth, 6);
}

} // namespace
