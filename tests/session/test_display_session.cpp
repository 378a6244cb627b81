// A script played in the real SDL2 window (under the Xvfb server ./test starts): the same session as
// headless, on real time, leaving a screenshot.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "display/screen_backend.h"
#include "display/sdl_backend.h"
#include "session/script_runner.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace win16::session;

TEST(DisplaySession, ScriptRunsInTheSdlWindowAndLeavesAScreenshot) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    SystemConfig config;
    std::string error;
    config.backend = [&error](win16::gdi::Surface& screen) {
        return win16::display::CreateSdlBackend(screen, 1, error);
    };
    System system(config);
    if (system.headless()) GTEST_SKIP() << "no SDL2 window: " << error;

    auto dir = std::filesystem::temp_directory_path() / ("display-session-" + std::to_string(::getpid()));
    std::string shot = (dir / "desktop.png").string();
    std::ostringstream report;
    auto play = [&](const std::string& text) {
        auto parsed = ParseScript(text, "display.script");
        if (!std::holds_alternative<Script>(parsed)) return false;
        ScriptResult r = ScriptRunner(system, report).run(std::get<Script>(parsed));
        return r.wentWell();
    };
    ASSERT_TRUE(play("run hello\nrun ticker\nwait 1200\nmove 190 130\nclick\ntype \"x\"\n"
                     "drag 150 50 170 90\nwait 100\nsnapshot " +
                     shot + "\nexpect window \"Hello\"\n"))
        << report.str();
    // Hello went 20 right and 40 down by its caption, and is the active window.
    HWND hello = FindWindow("HelloWindow", nullptr);
    RECT r{};
    GetWindowRect(hello, &r);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(win16::gdi::ColorFromPixel(system.gdi().screen().at(150, 85)),
              GetSysColor(COLOR_ACTIVECAPTION));

    // The real pointer, moved by xdotool, drags Hello back by its caption through the SDL window.
    auto* sdl = dynamic_cast<win16::display::SdlBackend*>(&system.backend());
    ASSERT_NE(sdl, nullptr);
    if (sdl->nativeWindow() && std::system("command -v xdotool >/dev/null 2>&1") == 0) {
        // The title as the X server has it, after the active program.
        std::string command = "xdotool getwindowname " + std::to_string(sdl->nativeWindow());
        std::string title;
        if (FILE* out = popen(command.c_str(), "r")) {
            char line[256] = "";
            if (fgets(line, sizeof line, out)) title = line;
            pclose(out);
        }
        EXPECT_EQ(title, "win16 - Hello\n");
    }
    if (sdl && sdl->nativeWindow() && std::system("command -v xdotool >/dev/null 2>&1") == 0) {
        std::string window = std::to_string(sdl->nativeWindow());
        auto xdotool = [&](const std::string& args) {
            EXPECT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
            system.pass(150);
        };
        xdotool("mousemove --window " + window + " 150 90");
        xdotool("mousedown 1");
        xdotool("mousemove --window " + window + " 140 70");
        xdotool("mousemove --window " + window + " 130 50");
        xdotool("mouseup 1");
        GetWindowRect(hello, &r);
        EXPECT_EQ(r.left, 40);
        EXPECT_EQ(r.top, 40);
    }
    ASSERT_TRUE(play("key Alt+F4\nwait 100\nexpect no window \"Hello\"\n")) << report.str();

    // Ctrl+Esc on the real keyboard opens the Task List, and Esc closes it again.
    if (sdl->nativeWindow() && std::system("command -v xdotool >/dev/null 2>&1") == 0) {
        std::string key = "xdotool key --window " + std::to_string(sdl->nativeWindow()) + " ";
        EXPECT_EQ(std::system((key + "ctrl+Escape").c_str()), 0);
        system.pass(400);
        EXPECT_NE(FindWindow(nullptr, "Task List"), 0);
        EXPECT_EQ(std::system((key + "Escape").c_str()), 0);
        system.pass(400);
        EXPECT_EQ(FindWindow(nullptr, "Task List"), 0);
    }

    // Real time passed: TICKER has had its timer at least once.
    HWND ticker = FindWindow("TickerWindow", nullptr);
    ASSERT_NE(ticker, 0);
    EXPECT_EQ(GetActiveWindow(), ticker);
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove_all(dir);
}
