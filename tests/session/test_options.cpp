#include "session/options.h"

#include <gtest/gtest.h>

using namespace win16::session;

TEST(SessionOptions, ParsesEveryOption) {
    auto r = ParseOptions({"--headless", "--screen", "800x600", "--scale", "2", "--colors", "256", "--run",
                           "hello", "a", "b", "--run", "msgscope", "--drive", "d=/tmp", "--module-path", "/m",
                           "--script", "s.txt"});
    ASSERT_TRUE(std::holds_alternative<SessionOptions>(r));
    auto o = std::get<SessionOptions>(r);
    EXPECT_EQ(o.backend, BackendChoice::Headless);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(o.scale, 2);
    EXPECT_TRUE(o.paletteScreen);
    EXPECT_FALSE(
        std::get<SessionOptions>(ParseOptions({"--colors", "256", "--colors", "true"})).paletteScreen);
    ASSERT_EQ(o.programs.size(), 2u);
    EXPECT_EQ(o.programs[0].module, "hello");
    EXPECT_EQ(o.programs[0].arguments, "a b");
    EXPECT_EQ(o.programs[1].arguments, "");
    ASSERT_EQ(o.drives.size(), 1u);
    EXPECT_EQ(o.drives[0].letter, 'D');
    EXPECT_EQ(o.drives[0].directory, "/tmp");
    EXPECT_EQ(o.modulePath.at(0), "/m");
    EXPECT_EQ(o.script.value_or(""), "s.txt");
}

TEST(SessionOptions, RejectsBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--screen", "800"},
        {"--screen", "10x10"},
        {"--scale", "3"},
        {"--colors", "16"},
        {"--colors"},
        {"--run"},
        {"--run", "--headless"},
        {"--drive", "/tmp"},
        {"--script"},
        {"--frobnicate"},
        {"stray"},
        {"--drive", "C=/nonexistent/folder"},
        {"--drive", "C=/etc/passwd"},
    };
    for (const auto& args : bad)
        EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions(args))) << args[0];
}
