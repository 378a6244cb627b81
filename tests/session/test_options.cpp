#include "session/options.h"

#include <gtest/gtest.h>

using namespace win16::session;

TEST(SessionOptions, ParsesEveryOption) {
    auto r = ParseOptions(
        {"--headless", "--screen", "800x600", "--scale",   "2",         "--run",    "hello",
         "a",          "b",        "--run",   "msgscope",  "--drive",   "d=/tmp",   "--module-path",
         "/m",         "--script", "s.txt",   "--windows", "D:\\WIN31", "--colors", "256"});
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
    EXPECT_EQ(o.windowsDirectory.value_or(""), "D:\\WIN31");
}

TEST(SessionOptions, RejectsBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--screen", "800"},
        {"--screen", "10x10"},
        {"--scale", "0"},
        {"--scale", "5"},
        {"--scale", "auto2"},
        {"--scale"},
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
        {"--windows"},
        {"--windows", "WINDOWS"},
        {"--windows", "C:"},
        {"--windows", "C:\\"},
        {"--windows", "C:WINDOWS"},
        {"--windows", "C:\\WIN|DOWS"},
    };
    for (const auto& args : bad)
        EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions(args))) << args[0];
}

TEST(SessionOptions, MapsSerialPortsToDevicesOrPseudoTerminals) {
    auto r = ParseOptions({"--com", "1=/dev/ttyUSB0", "--com", "4=pty"});
    ASSERT_TRUE(std::holds_alternative<SessionOptions>(r));
    auto o = std::get<SessionOptions>(r);
    ASSERT_EQ(o.comPorts.size(), 2u);
    EXPECT_EQ(o.comPorts[0].port, 1);
    EXPECT_EQ(o.comPorts[0].device, "/dev/ttyUSB0");
    EXPECT_EQ(o.comPorts[1].port, 4);
    EXPECT_EQ(o.comPorts[1].device, "pty");

    const std::vector<std::vector<std::string>> bad = {
        {"--com"},          {"--com", "1"},
        {"--com", "1="},    {"--com", "0=pty"},
        {"--com", "5=pty"}, {"--com", "x=pty"},
        {"--com", "=pty"},  {"--com", "2=pty", "--com", "2=/dev/ttyS1"},
    };
    for (const auto& args : bad)
        EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions(args))) << args.back();
}

TEST(SessionOptions, ScaleIsAWholeNumberUpToFourOrAuto) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"3", 3}, {"4", 4}, {"auto", win16::display::kAutoScale}};
    for (const auto& [text, scale] : cases) {
        auto r = ParseOptions({"--scale", text});
        ASSERT_TRUE(std::holds_alternative<SessionOptions>(r)) << text;
        EXPECT_EQ(std::get<SessionOptions>(r).scale, scale) << text;
    }
    auto refused = ParseOptions({"--scale", "8"});
    auto* error = std::get_if<OptionsError>(&refused);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, "--scale takes 1, 2, 3, 4 or auto");
}
