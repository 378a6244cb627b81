// Whole sessions that outlive a program which faults through a bad host pointer or stops responding:
// the program ends with the box Windows shows for it, the rest of the desktop goes on, and the exit
// status says that a program did not end well. Also the --watchdog option that sets how long "stops
// responding" is.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "session/options.h"
#include "session/session.h"

using namespace win16::session;

namespace {

TEST(SessionOptions, WatchdogTakesSecondsAndZeroForNever) {
    struct Case {
        const char* value;
        int ms; // -1: refused
    } cases[] = {{"5", 5000},  {"0", 0},       {"0.25", 250}, {"1.5", 1500},  {"3600", 3600000},
                 {"3601", -1}, {"3600.5", -1}, {"-1", -1},    {"0.0001", -1}, {".5", -1},
                 {"5.", -1},   {"five", -1},   {"1e3", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto r = ParseOptions({"--watchdog", c.value});
        if (c.ms < 0) {
            EXPECT_TRUE(std::holds_alternative<OptionsError>(r));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<SessionOptions>(r));
        EXPECT_EQ(std::get<SessionOptions>(r).watchdogMs, c.ms);
    }
    EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions({"--watchdog"})));
    EXPECT_FALSE(std::get<SessionOptions>(ParseOptions({})).watchdogMs.has_value());
    EXPECT_NE(std::string(UsageText()).find("--watchdog SECONDS"), std::string::npos);
}

TEST(Session, AProgramThatFaultsOrHangsEndsAloneWithItsBox) {
    struct Case {
        const char* what;
        const char* arguments;
        const char* box;
        const char* says;
    } cases[] = {
        {"a far pointer used as a host pointer", "pointer", "Application Error",
         "TSBAD: ended by a general protection fault (not well)"},
        {"a loop that never yields", "hang", "TSBAD", "TSBAD: ended for not responding (not well)"},
    };
    auto dir = std::filesystem::temp_directory_path() / ("session-faults-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = (dir / "s.txt").string();
        std::ofstream(file) << "run hello\n"
                            << "run tsbad " << c.arguments << "\n"
                            << "expect window \"" << c.box << "\"\n"
                            << "key Enter\n"
                            << "expect no window \"" << c.box << "\"\n"
                            << "expect no window \"Bad\"\n"
                            << "expect window \"Hello\"\n";
        SessionOptions o;
        o.backend = BackendChoice::Headless;
        o.script = file;
        o.watchdogMs = 200;
        std::ostringstream report;
        EXPECT_EQ(RunSession(o, report), kSessionFailed) << report.str();
        EXPECT_NE(report.str().find("0 failed check(s)"), std::string::npos) << report.str();
        EXPECT_NE(report.str().find(c.says), std::string::npos) << report.str();
        EXPECT_NE(report.str().find("HELLO: ended with the session\n"), std::string::npos) << report.str();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
