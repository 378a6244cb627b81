// The desktop pattern's text: what is taken, with the rows it gives, and what is refused.
#include <gtest/gtest.h>

#include "user/windows/desktop_pattern.h"

using win16::user::DesktopPattern;
using win16::user::ParseDesktopPattern;

TEST(DesktopPattern, TakesNoneOrUpToEightRowsAndRefusesAnythingElse) {
    struct Taken {
        const char* text;
        DesktopPattern pattern;
    } taken[] = {
        {"(None)", DesktopPattern{}},
        {"170 85 170 85 170 85 170 85", {false, {170, 85, 170, 85, 170, 85, 170, 85}}},
        {"\t255  0 ", {false, {255, 0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Taken& t : taken) {
        auto pattern = ParseDesktopPattern(t.text);
        ASSERT_TRUE(pattern) << t.text;
        EXPECT_EQ(*pattern, t.pattern) << t.text;
        EXPECT_EQ(ParseDesktopPattern(pattern->text()), pattern) << "spelt again: " << pattern->text();
    }
    for (const char* refused : {"", "  ", "1 2 3 4 5 6 7 8 9", "256", "12x", "1,2", "+5", "-1", "None"})
        EXPECT_FALSE(ParseDesktopPattern(refused)) << '"' << refused << '"';
}
