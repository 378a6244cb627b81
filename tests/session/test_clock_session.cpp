// CLOCK in a whole headless session, driven by real input: its Settings menu switches between the
// analogue and the digital face (checked items), its minimize button makes it an icon that it paints
// itself and moves on each minute, and WM_TIMECHANGE from a program that sets the time has it show the
// new time at once, with no tick in between. Its choices and its place come back at the next start from
// CLOCK.INI, and without a title it is dragged by its face and a double click brings the title back.
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include <algorithm>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "windows.h"
#include "session/system.h"

using namespace win16::session;

namespace {

// CLOCK's class and the commands of its Settings menu.
constexpr const char* CLOCK_CLASS = "ClockWindow";
constexpr UINT IDM_ANALOG = 301, IDM_DIGITAL = 302, IDM_NOTITLE = 304, IDM_SECONDS = 305, IDM_DATE = 306;

namespace fs = std::filesystem;

// Each test has a C: drive of its own, where CLOCK.INI is written.
class ClockSession : public ::testing::Test {
  protected:
    ClockSession() : system(Config(Root())) {}
    ~ClockSession() override {
        system.shutdown();
        fs::remove_all(root);
    }
    static fs::path Root() { return fs::temp_directory_path() / ("clock-ini-" + std::to_string(getpid())); }
    static SystemConfig Config(const fs::path& dir) {
        fs::create_directories(dir);
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "clock.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }

    // The screen's pixels over a window's client area (or its icon), row by row.
    static std::vector<COLORREF> Pixels(HWND hwnd) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        HDC screen = GetDC(0);
        std::vector<COLORREF> out;
        for (INT y = rc.top; y < rc.bottom; ++y)
            for (INT x = rc.left; x < rc.right; ++x)
                out.push_back(
                    GetPixel(screen, static_cast<INT>(origin.x + x), static_cast<INT>(origin.y + y)));
        ReleaseDC(0, screen);
        return out;
    }
    static COLORREF At(HWND hwnd, INT x, INT y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        HDC screen = GetDC(0);
        COLORREF c = GetPixel(screen, p.x, p.y);
        ReleaseDC(0, screen);
        return c;
    }
    static bool Checked(HWND hwnd, UINT id) {
        return (GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    static std::string Point(LONG x, LONG y) { return std::to_string(x) + " " + std::to_string(y); }

    const fs::path root = Root();
    System system;
    std::ostringstream report;
};

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);

TEST_F(ClockSession, MenuSwitchesFacesAndTheIconShowsTheTime) {
    ASSERT_TRUE(Run("run clock\nwait 1000\n")) << report.str();
    const HWND clock = FindWindow(CLOCK_CLASS, nullptr);
    ASSERT_NE(clock, 0);
    RECT rc;
    GetClientRect(clock, &rc);
    const INT cx = static_cast<INT>(rc.right / 2), cy = static_cast<INT>(rc.bottom / 2);
    const INT top = static_cast<INT>(cy - (std::min(rc.right, rc.bottom) / 2 - 4));

    // The analogue face: the dial's rim above the centre, the hands meeting in it.
    EXPECT_TRUE(Checked(clock, IDM_ANALOG));
    EXPECT_FALSE(Checked(clock, IDM_DIGITAL));
    EXPECT_EQ(At(clock, cx, top), kBlack);
    EXPECT_NE(At(clock, cx, cy), kWhite);

    // Settings, Digital by the keyboard: no dial, the time in the middle.
    ASSERT_TRUE(Run("key Alt+S\nkey D\n")) << report.str();
    EXPECT_TRUE(Checked(clock, IDM_DIGITAL));
    EXPECT_FALSE(Checked(clock, IDM_ANALOG));
    EXPECT_EQ(At(clock, cx, top), kWhite);
    const std::vector<COLORREF> digital = Pixels(clock);
    EXPECT_GT(std::count(digital.begin(), digital.end(), kBlack), 200);

    // Back to the analogue face with the mouse, then minimized by its button.
    RECT frame;
    GetWindowRect(clock, &frame);
    const INT minX =
        static_cast<INT>(frame.right - GetSystemMetrics(SM_CXFRAME) - 3 * GetSystemMetrics(SM_CXSIZE) / 2);
    const INT minY =
        static_cast<INT>(frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
    POINT menu{8, static_cast<INT>(-GetSystemMetrics(SM_CYMENU) / 2)};
    ClientToScreen(clock, &menu);
    std::ostringstream input;
    input << "move " << menu.x << " " << menu.y << "\nclick left\nkey A\n"
          << "move " << minX << " " << minY << "\nclick left\nwait 100\n";
    ASSERT_TRUE(Run(input.str())) << report.str();
    EXPECT_TRUE(Checked(clock, IDM_ANALOG));
    ASSERT_TRUE(IsIconic(clock));

    // The icon is CLOCK's own painting: white around a dial whose hands meet in the middle, none of the
    // default icon's caption blue.
    GetClientRect(clock, &rc);
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXICON));
    const std::vector<COLORREF> icon = Pixels(clock);
    EXPECT_EQ(At(clock, 0, 0), kWhite);
    EXPECT_EQ(At(clock, static_cast<INT>(rc.right / 2), static_cast<INT>(rc.bottom / 2)), kBlack);
    EXPECT_EQ(std::count(icon.begin(), icon.end(), RGB(0, 0, 128)), 0);

    // A minute later the minute hand has moved in the icon.
    ASSERT_TRUE(Run("wait 60000\n")) << report.str();
    EXPECT_NE(Pixels(clock), icon);
    EXPECT_TRUE(IsIconic(clock));
}

TEST_F(ClockSession, FollowsTimeChangeAtOnce) {
    ASSERT_TRUE(Run("run clock\nwait 500\nkey Alt+S\nkey D\n")) << report.str();
    const HWND clock = FindWindow(CLOCK_CLASS, nullptr);
    ASSERT_NE(clock, 0);
    const std::vector<COLORREF> before = Pixels(clock);

    // Set without a word: the face waits for its next tick.
    ASSERT_TRUE(Run("run tstime 15:45:00 quiet\n")) << report.str();
    EXPECT_EQ(Pixels(clock), before);
    ASSERT_TRUE(Run("wait 1000\n")) << report.str();
    const std::vector<COLORREF> ticked = Pixels(clock);
    EXPECT_NE(ticked, before);

    // Set and told: the new time shows with no time passing.
    ASSERT_TRUE(Run("run tstime 08:00:00\n")) << report.str();
    EXPECT_NE(Pixels(clock), ticked);
    for (const ProgramRecord& p : system.programs())
        EXPECT_TRUE(p.wentWell) << p.module << ": " << p.how;
}

TEST_F(ClockSession, SettingsAndPlaceComeBackAtTheNextStart) {
    ASSERT_TRUE(Run("run clock\nexpect window \"Clock\"\n")) << report.str();
    HWND clock = FindWindow(CLOCK_CLASS, nullptr);
    ASSERT_NE(clock, 0);
    EXPECT_TRUE(Checked(clock, IDM_SECONDS));
    EXPECT_FALSE(Checked(clock, IDM_DATE));
    // Each choice by its key in the Settings menu; the analogue face shows the date in its title.
    const struct {
        const char* key;
        UINT id;
        bool checked;
    } choices[] = {{"T", IDM_DATE, true}, {"S", IDM_SECONDS, false}, {"D", IDM_DIGITAL, true}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(Run(std::string("key Alt+S\nkey ") + c.key + "\n")) << report.str();
        EXPECT_EQ(Checked(clock, c.id), c.checked);
        if (c.id == IDM_DATE) {
            char title[32];
            GetWindowText(clock, title, sizeof title);
            EXPECT_EQ(std::string(title).rfind("Clock - ", 0), 0u) << title;
        }
    }
    EXPECT_FALSE(Checked(clock, IDM_ANALOG));

    // No Title: no caption and no menu, and the face drags the window.
    ASSERT_TRUE(Run("key Alt+S\nkey N\n")) << report.str();
    EXPECT_EQ(GetMenu(clock), 0);
    EXPECT_EQ(GetWindowLong(clock, GWL_STYLE) & WS_CAPTION, 0);
    RECT before, after;
    GetWindowRect(clock, &before);
    const LONG cx = (before.left + before.right) / 2, cy = (before.top + before.bottom) / 2;
    ASSERT_TRUE(Run("drag " + Point(cx, cy) + " " + Point(cx - 100, cy + 60) + "\nwait 600\n"))
        << report.str();
    GetWindowRect(clock, &after);
    EXPECT_EQ(after.left, before.left - 100);
    EXPECT_EQ(after.top, before.top + 60);
    ASSERT_TRUE(Run("key Alt+F4\nwait 600\nexpect no window \"Clock\"\n"
                    "expect file C:\\WINDOWS\\CLOCK.INI contains \"[Clock]\"\n"))
        << report.str();

    // Started again, it is as it was left, and a double click on its face brings the title back.
    ASSERT_TRUE(Run("run clock\nwait 500\n")) << report.str();
    clock = FindWindow(CLOCK_CLASS, nullptr);
    ASSERT_NE(clock, 0);
    RECT again;
    GetWindowRect(clock, &again);
    EXPECT_EQ(again.left, after.left);
    EXPECT_EQ(again.top, after.top);
    EXPECT_EQ(again.right, after.right);
    EXPECT_EQ(again.bottom, after.bottom);
    EXPECT_EQ(GetMenu(clock), 0);
    ASSERT_TRUE(Run("move " + Point(cx - 100, cy + 60) + "\ndblclick\nwait 600\n")) << report.str();
    ASSERT_NE(GetMenu(clock), 0);
    EXPECT_NE(GetWindowLong(clock, GWL_STYLE) & WS_CAPTION, 0);
    for (const auto& c : choices) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Checked(clock, c.id), c.checked);
    }
    EXPECT_FALSE(Checked(clock, IDM_NOTITLE));
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

} // namespace
