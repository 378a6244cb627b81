// Whole sessions that outlive a program which faults (a bad far or host pointer, an overflow of its
// stack, a divide by zero, an invalid instruction) or stops responding: the program ends with the box
// Windows shows for it, the rest of the desktop goes on, and the session's report names how it ended
// and says that it did not end well. Also the --watchdog option: how long "stops responding" is.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/task_watchdog.h"
#include "session/options.h"
#include "session/session.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/user.h"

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
        {"a far pointer no segment backs", "far", "Application Error",
         "TSBAD: ended by a general protection fault (not well)"},
        {"a far pointer used as a host pointer", "pointer", "Application Error",
         "TSBAD: ended by a host memory fault (not well)"},
        {"a recursion without end", "stack", "Application Error", "TSBAD: ended by a stack fault (not well)"},
        {"a loop that never yields", "hang", "TSBAD", "TSBAD: ended for not responding (not well)"},
#if defined(__x86_64__)
        {"a divide by zero", "divide", "Application Error", "TSBAD: ended by a divide by zero (not well)"},
        {"an invalid instruction", "invalid", "Application Error",
         "TSBAD: ended by an invalid instruction (not well)"},
#endif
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

// Two tasks with a window each, in a whole system. A message FAULTY's window gets makes it misbehave;
// STEADY's window, sent to, sends back to FAULTY first.
struct CrossTask {
    static inline std::function<void()> misbehave;
    static inline std::vector<std::string> log;
    static inline HWND faulty = 0;
    static inline HWND steady = 0;
    static constexpr UINT kMisbehave = WM_USER + 1;
    static constexpr UINT kCallBack = WM_USER + 2;

    static LRESULT CALLBACK FaultyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kMisbehave) {
            misbehave();
            return 1;
        }
        if (message == WM_USER + 3) return SendMessage(steady, kCallBack, 0, 0) + 100;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    static LRESULT CALLBACK SteadyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kCallBack) {
            log.push_back("steady calls back: " + std::to_string(SendMessage(faulty, kMisbehave, 0, 0)));
            return 7;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    static int Run(const char* cls, WNDPROC proc, HWND& hwnd, std::function<void()> then) {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = cls;
        RegisterClass(&wc);
        hwnd = CreateWindow(cls, cls, WS_OVERLAPPED, 0, 0, 100, 80, 0, 0, 0, 0);
        then();
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0))
            DispatchMessage(&msg);
        return 0;
    }
};

// A task that faults or hangs while it serves a message another task sent, or while that task serves
// one of its own, takes only itself down: the other's SendMessage answers 0 and it goes on.
TEST(Session, AFaultInTheMiddleOfASendAcrossTasksEndsOnlyTheFaultyTask) {
    struct Case {
        const char* what;
        std::function<void()> misbehave;
        UINT steadySends; // what STEADY sends FAULTY once both are up
        std::vector<std::string> log;
    } cases[] = {
        {"a bad host pointer while serving",
         [] { *reinterpret_cast<volatile WORD*>(std::uintptr_t{0x00470010}) = 200; },
         CrossTask::kMisbehave,
         {"steady got 0"}},
        {"a hang while serving",
         [] {
             for (volatile unsigned n = 0; n != 1u;)
                 n = n + 2;
         },
         CrossTask::kMisbehave,
         {"steady got 0"}},
        // FAULTY goes while STEADY still serves what FAULTY sent it.
        {"a bad host pointer while the other serves its send",
         [] { *reinterpret_cast<volatile WORD*>(std::uintptr_t{0x00470010}) = 200; },
         WM_USER + 3,
         {"steady calls back: 0", "steady got 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        System system;
        win16::kernel::TaskWatchdog::setLimit(std::chrono::milliseconds(150)); // a new kernel has the default
        CrossTask::misbehave = c.misbehave;
        CrossTask::log.clear();
        std::vector<std::string> reports;
        auto& scheduler = system.kernel().scheduler();
        scheduler.setReporter([&](const char* caption, const char*) { reports.push_back(caption); });
        scheduler.createTask({"FAULTY"}, [] {
            return CrossTask::Run("Faulty", CrossTask::FaultyProc, CrossTask::faulty, [] {});
        });
        UINT send = c.steadySends;
        scheduler.createTask({"STEADY"}, [send] {
            return CrossTask::Run("Steady", CrossTask::SteadyProc, CrossTask::steady, [send] {
                CrossTask::log.push_back("steady got " +
                                         std::to_string(SendMessage(CrossTask::faulty, send, 0, 0)));
            });
        });
        system.settle();
        EXPECT_EQ(CrossTask::log, c.log);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_FALSE(IsWindow(CrossTask::faulty));
        EXPECT_TRUE(IsWindow(CrossTask::steady));
        EXPECT_EQ(SendMessage(CrossTask::steady, WM_USER + 9, 0, 0), 0); // still answering
    }
}

} // namespace
