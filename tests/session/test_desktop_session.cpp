// Whole sessions headless: HELLO and TICKER started by a script, then activated, dragged by the
// caption, sized by a corner, minimized, restored and closed with real input through the system queue.
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/session.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace win16::session;

namespace {

class DesktopSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ScriptResult r = Run("run hello\nrun ticker\n");
        ASSERT_TRUE(r.wentWell()) << report.str();
        hello = FindWindow("HelloWindow", nullptr);
        ticker = FindWindow("TickerWindow", nullptr);
        ASSERT_NE(hello, 0);
        ASSERT_NE(ticker, 0);
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "test.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }

    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

    RECT Rect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }
    // Clicks HELLO's minimize box, which on its 300-pixel sizing frame spans x 260 to 277 of the window.
    void ClickMinimizeBox() {
        RECT r = Rect(hello);
        ASSERT_TRUE(Run("move " + Point(r.left + 268, r.top + 12) + "\nclick\n").wentWell()) << report.str();
        ASSERT_TRUE(IsIconic(hello));
    }

    System system;
    std::ostringstream report;
    HWND hello = 0;
    HWND ticker = 0;
};

void ExpectRect(const RECT& r, INT left, INT top, INT right, INT bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST_F(DesktopSession, ClickActivatesDragMovesCornerSizesWithinTheMinimum) {
    EXPECT_EQ(GetActiveWindow(), ticker);
    ASSERT_TRUE(Run("move 190 130\nclick\n").wentWell()) << report.str();
    EXPECT_EQ(GetActiveWindow(), hello);
    EXPECT_EQ(Pixel(100, 45), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(Pixel(400, 45), GetSysColor(COLOR_INACTIVECAPTION));

    // Hello is at (40, 40) and 300 by 180; its caption runs from y 44 to 61.
    ASSERT_TRUE(Run("drag 150 50 200 150\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 90, 140, 390, 320);
    EXPECT_EQ(Pixel(60, 100), GetSysColor(COLOR_BACKGROUND)) << "the desktop shows where Hello was";
    EXPECT_EQ(Pixel(150, 145), GetSysColor(COLOR_ACTIVECAPTION)) << "the caption is painted at the new place";

    ASSERT_TRUE(Run("drag 389 319 429 349\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 90, 140, 430, 350);
    RECT client;
    GetClientRect(hello, &client);
    EXPECT_EQ(client.right, 340 - 8);

    // Far past the top left: WM_GETMINMAXINFO's minimum holds, the top-left corner stays put.
    ASSERT_TRUE(Run("drag 429 349 0 0\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 90, 140, static_cast<INT>(90 + GetSystemMetrics(SM_CXMINTRACK)),
               static_cast<INT>(140 + GetSystemMetrics(SM_CYMINTRACK)));
}

TEST_F(DesktopSession, TheHostWindowIsTitledAfterTheActiveProgram) {
    EXPECT_EQ(system.backend().title(), "win16 - Ticker");
    ASSERT_TRUE(Run("move 190 130\nclick\n").wentWell()) << report.str();
    EXPECT_EQ(system.backend().title(), "win16 - Hello");
    // A window the program owns is still the program's.
    HWND owned = CreateWindow("STATIC", "Owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, hello, 0, 0, 0);
    ASSERT_NE(owned, 0);
    SetActiveWindow(owned);
    system.settle();
    EXPECT_EQ(GetActiveWindow(), owned);
    EXPECT_EQ(system.backend().title(), "win16 - Hello");
    DestroyWindow(owned);
    // The title follows a new text of the same window, and one the program puts back.
    SetWindowText(hello, "Hello again");
    system.settle();
    EXPECT_EQ(system.backend().title(), "win16 - Hello again");
    SetWindowText(hello, "Hello");
    system.settle();
    EXPECT_EQ(system.backend().title(), "win16 - Hello");
    ASSERT_TRUE(Run("key Alt+F4\nkey Alt+F4\n").wentWell()) << report.str();
    EXPECT_EQ(system.backend().title(), "win16");
}

TEST_F(DesktopSession, OutlineShowsOnlyOnceThePointerMovesAndGoesAwayAtTheEnd) {
    ASSERT_TRUE(Run("move 150 50\ndown\n").wentWell()) << report.str();
    EXPECT_EQ(Pixel(40, 100), GetSysColor(COLOR_WINDOWFRAME)) << "a press alone draws no outline";
    ASSERT_TRUE(Run("move 160 60\n").wentWell()) << report.str();
    // The outline is the window's rectangle 10 right and 10 down, inverted 3 pixels wide.
    EXPECT_EQ(Pixel(51, 150), RGB(0, 0, 0)) << "inverted white client under the outline";
    EXPECT_EQ(Pixel(40, 100), GetSysColor(COLOR_WINDOWFRAME)) << "the frame itself is left alone";
    ASSERT_TRUE(Run("up\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 50, 50, 350, 230);
    EXPECT_EQ(Pixel(45, 150), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(Pixel(51, 150), GetSysColor(COLOR_ACTIVEBORDER))
        << "no outline left: the moved frame's band shows";
}

TEST_F(DesktopSession, MinimizeButtonMakesAnIconThatADoubleClickRestores) {
    RECT before = Rect(hello);
    ASSERT_NO_FATAL_FAILURE(ClickMinimizeBox());
    RECT icon = Rect(hello);
    EXPECT_EQ(icon.bottom - icon.top, GetSystemMetrics(SM_CYICON));
    EXPECT_NE(GetActiveWindow(), hello);

    ASSERT_TRUE(Run("move " + Point(icon.left + 10, icon.top + 10) + "\ndblclick\n").wentWell())
        << report.str();
    EXPECT_FALSE(IsIconic(hello));
    ExpectRect(Rect(hello), before.left, before.top, before.right, before.bottom);
}

TEST_F(DesktopSession, AClickOnAnIconOpensItsSystemMenuAboveItAndEscClosesIt) {
    ASSERT_NO_FATAL_FAILURE(ClickMinimizeBox());
    RECT icon = Rect(hello);
    // The menu opens once the double-click time has passed without a second click.
    ASSERT_TRUE(Run("move " + Point(icon.left + 10, icon.top + 10) + "\nclick\nwait 600\n").wentWell())
        << report.str();
    HWND menu = FindWindow("#32768", nullptr);
    ASSERT_NE(menu, 0) << "the system menu is open";
    RECT box = Rect(menu);
    EXPECT_LE(box.bottom, icon.top) << "the menu stands above the icon, leaving it in sight";
    EXPECT_EQ(box.left, icon.left);
    EXPECT_EQ(GetActiveWindow(), hello);
    EXPECT_EQ(GetFocus(), 0) << "the keys go to the active icon, not to Ticker";

    ASSERT_TRUE(Run("key Esc\n").wentWell()) << report.str();
    EXPECT_EQ(FindWindow("#32768", nullptr), 0) << "Esc closed the menu";
    EXPECT_TRUE(IsWindow(hello));
    EXPECT_TRUE(IsIconic(hello));

    // A second click on the icon while its menu is open lands on the icon, not on a menu item.
    ASSERT_TRUE(Run("move " + Point(icon.left + 10, icon.top + 10) + "\nclick\nwait 600\nclick\n").wentWell())
        << report.str();
    EXPECT_TRUE(IsWindow(hello)) << "nothing closed the program";
}

TEST_F(DesktopSession, KeyboardMovesAndSizesFromTheSystemCommandAndEscLeavesItBe) {
    // What the system menu's Move and Size send: the arrow keys move the outline 8 pixels a press.
    ASSERT_TRUE(Run("move 190 130\nclick\n").wentWell()) << report.str();
    PostMessage(hello, WM_SYSCOMMAND, SC_MOVE, 0);
    ASSERT_TRUE(Run("key Right\nkey Right\nkey Down\nkey Enter\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 56, 48, 356, 228);

    PostMessage(hello, WM_SYSCOMMAND, SC_SIZE, 0);
    ASSERT_TRUE(Run("key Left\nkey Left\nkey Enter\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 40, 48, 356, 228);

    PostMessage(hello, WM_SYSCOMMAND, SC_MOVE, 0);
    ASSERT_TRUE(Run("key Up\nkey Up\nkey Esc\n").wentWell()) << report.str();
    ExpectRect(Rect(hello), 40, 48, 356, 228);
}

TEST_F(DesktopSession, KeyboardSizeShowsTheOutlineAndEscLeavesTheFrameAsItWas) {
    ASSERT_TRUE(Run("move 190 130\nclick\n").wentWell()) << report.str();
    // Hello is at (40, 40); x 41 lies in its sizing band, below the caption.
    const COLORREF band = Pixel(41, 150), inverted = band ^ 0xFFFFFF;
    ASSERT_TRUE(Run("key Alt+Space\nkey S\n").wentWell()) << report.str();
    EXPECT_EQ(Pixel(41, 150), inverted) << "the outline shows over the frame";
    EXPECT_EQ(Pixel(41, 60), Pixel(41, 150)) << "and where the menu was";
    ASSERT_TRUE(Run("key Esc\n").wentWell()) << report.str();
    EXPECT_EQ(Pixel(41, 150), band) << "the frame is as it was";
    EXPECT_EQ(Pixel(41, 60) ^ 0xFFFFFF, inverted) << "also where the menu was";
    ExpectRect(Rect(hello), 40, 40, 340, 220);
}

TEST_F(DesktopSession, AltTabWithAltHeldShowsTheSwitchBoxAndSwitchesWhenAltGoesUp) {
    auto press = [&](BYTE vk, bool down) {
        system.user().postKey(vk, 0, down);
        system.settle();
    };
    auto tab = [&] {
        press(VK_TAB, true);
        press(VK_TAB, false);
    };
    auto boxTitle = [&] {
        HWND box = FindWindow("#32771", nullptr);
        char title[64] = {};
        if (box && IsWindowVisible(box)) GetWindowText(box, title, sizeof title);
        return std::string(title);
    };
    ASSERT_EQ(GetActiveWindow(), ticker);
    press(VK_MENU, true);
    tab();
    EXPECT_EQ(boxTitle(), "Hello") << "the box names the window Alt's release would switch to";
    EXPECT_EQ(GetActiveWindow(), ticker) << "nothing switches while Alt is held";
    HWND box = FindWindow("#32771", nullptr);
    RECT r = Rect(box);
    int written = 0;
    for (INT y = r.top; y < r.bottom; ++y)
        for (INT x = r.left; x < r.right; ++x)
            written += Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(written, 40) << "the icon and title are drawn";
    tab();
    EXPECT_EQ(boxTitle(), "Ticker");
    tab();
    EXPECT_EQ(boxTitle(), "Hello");
    press(VK_MENU, false);
    EXPECT_EQ(boxTitle(), "") << "the box goes with Alt";
    EXPECT_EQ(GetActiveWindow(), hello);

    // Esc leaves the active window where it is.
    press(VK_MENU, true);
    tab();
    EXPECT_EQ(boxTitle(), "Ticker");
    press(VK_ESCAPE, true);
    press(VK_ESCAPE, false);
    press(VK_MENU, false);
    EXPECT_EQ(boxTitle(), "");
    EXPECT_EQ(GetActiveWindow(), hello);
}

TEST_F(DesktopSession, WithFastSwitchingOffEachAltTabSwitchesAtOnce) {
    auto press = [&](BYTE vk, bool down) {
        system.user().postKey(vk, 0, down);
        system.settle();
    };
    ASSERT_TRUE(SystemParametersInfo(SPI_SETFASTTASKSWITCH, FALSE, nullptr, 0));
    ASSERT_EQ(GetActiveWindow(), ticker);
    press(VK_MENU, true);
    for (HWND expected : {hello, ticker}) {
        press(VK_TAB, true);
        press(VK_TAB, false);
        EXPECT_EQ(GetActiveWindow(), expected);
        HWND box = FindWindow("#32771", nullptr);
        EXPECT_FALSE(box && IsWindowVisible(box)) << "no switch box";
    }
    press(VK_MENU, false);
    EXPECT_EQ(GetActiveWindow(), ticker);
}

TEST_F(DesktopSession, SystemMenuMoveFollowsTheArrowKeys) {
    // A click on the system-menu box opens the menu; M picks Move, the arrows move the outline.
    ASSERT_TRUE(Run("move 50 50\nclick\nkey M\nkey Right\nkey Right\nkey Down\nkey Enter\n").wentWell())
        << report.str();
    ExpectRect(Rect(hello), 56, 48, 356, 228);
}

TEST_F(DesktopSession, AltTabSwitchesBetweenTheProgramsAndAltEscToo) {
    ASSERT_EQ(GetActiveWindow(), ticker);
    ASSERT_TRUE(Run("key Alt+Tab\n").wentWell()) << report.str();
    EXPECT_EQ(GetActiveWindow(), hello);
    EXPECT_EQ(GetTopWindow(0), hello);
    ASSERT_TRUE(Run("key Alt+Tab\n").wentWell()) << report.str();
    EXPECT_EQ(GetActiveWindow(), ticker);
    ASSERT_TRUE(Run("key Alt+Esc\n").wentWell()) << report.str();
    EXPECT_EQ(GetActiveWindow(), hello);
    EXPECT_EQ(GetWindow(hello, GW_HWNDNEXT), ticker) << "Alt+Esc sent Ticker to the bottom";
}

TEST_F(DesktopSession, AltF4ClosesTheActiveProgramAndTheOtherGoesOn) {
    ASSERT_TRUE(Run("move 190 130\nclick\nkey Alt+F4\n"
                    "expect no window \"Hello\"\nexpect window \"Ticker\"\n")
                    .wentWell())
        << report.str();
    EXPECT_FALSE(IsWindow(hello));
    ASSERT_EQ(system.programs().size(), 2u);
    EXPECT_TRUE(system.programs()[0].ended);
    EXPECT_TRUE(system.programs()[0].wentWell) << system.programs()[0].how;
    EXPECT_FALSE(system.programs()[1].ended);
    EXPECT_EQ(Pixel(190, 130), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(DesktopSession, ASecondInstanceUsesTheClassTheFirstRegistered) {
    // HELLO registers its class only when it has no previous instance.
    ASSERT_TRUE(Run("run hello\n").wentWell()) << report.str();
    int hellos = 0;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[32];
        if (GetClassName(h, name, sizeof name) && strcasecmp(name, "HelloWindow") == 0) ++hellos;
    }
    EXPECT_EQ(hellos, 2);
    ASSERT_EQ(system.programs().size(), 3u);
    EXPECT_FALSE(system.programs()[2].ended) << system.programs()[2].how;
}

TEST_F(DesktopSession, TickerTalksToHelloAsVirtualTimePasses) {
    ASSERT_TRUE(Run("wait 3500\n").wentWell()) << report.str();
    // HM_TICK is WM_USER + 100; Hello counts one per tick and answers the count.
    LRESULT count = SendMessage(hello, WM_USER + 100, 0, 0);
    EXPECT_EQ(LOWORD(count), 4) << "three ticks and ours";
}

TEST_F(DesktopSession, ChecksSayWhatTheySawAndSnapshotsArePng) {
    auto dir = std::filesystem::temp_directory_path() / ("desktop-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string shot = (dir / "small.png").string();
    std::ofstream(dir / "log.txt") << "WM_PAINT and more";
    ScriptResult r = Run("expect window \"Nope\"\nexpect no window \"Hello\"\n"
                         "expect file " +
                         (dir / "log.txt").string() +
                         " contains \"WM_PAINT\"\n"
                         "expect file " +
                         (dir / "log.txt").string() +
                         " contains \"WM_SIZE\"\n"
                         "snapshot " +
                         shot + "\n");
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.failedChecks, 3);
    std::string text = report.str();
    EXPECT_NE(
        text.find("test.script:1: expect window \"Nope\": not there; the windows are \"Ticker\", \"Hello\""),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("test.script:2: expect no window \"Hello\": it is there"), std::string::npos) << text;
    EXPECT_NE(text.find("test.script:4: "), std::string::npos) << text;
    EXPECT_NE(text.find("which begin \"WM_PAINT and more\""), std::string::npos) << text;
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove_all(dir);
}

TEST(Session, ExitStatusSaysWhetherEverythingWentWell) {
    auto dir = std::filesystem::temp_directory_path() / ("session-status-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* what;
        std::string script;
        int status;
        const char* says;
    } cases[] = {
        {"all well", "run hello\nexpect window \"Hello\"\nkey Alt+F4\n", kSessionWentWell, ""},
        {"a check fails", "run hello\nexpect window \"Goodbye\"\n", kSessionFailed, "expect window"},
        {"a module is missing", "run nosuch\nexpect window \"Hello\"\n", kSessionFailed,
         "s.txt:1: cannot start NOSUCH"},
        {"a bad line", "run hello\nfly 3\n", kSessionBadInput, "s.txt:2: unknown command 'FLY'"},
        {"a file on a DOS drive", "expect file C:\\log.txt contains \"WM_PAINT\"\n", kSessionWentWell, ""},
        {"no way out of the drive's root", "expect file C:\\..\\..\\etc\\passwd contains \"root\"\n",
         kSessionFailed, "no such file on the session's drives"},
        {"nor through a link", "expect file C:\\OUT.TXT contains \"WM_PAINT\"\n", kSessionFailed,
         "s.txt:1: expect file C:\\OUT.TXT: no such file on the session's drives"},
        {"a FIFO on a drive is no file", "expect file C:\\PIPE contains \"x\"\n", kSessionFailed,
         "s.txt:1: expect file C:\\PIPE: no such file on the session's drives"},
        {"nor on the host", ("expect file " + (dir / "host.fifo").string() + " contains \"x\"\n"),
         kSessionFailed, "host.fifo: not a regular file"},
    };
    std::ofstream(dir / "LOG.TXT") << "WM_PAINT";
    auto outside = std::filesystem::temp_directory_path() / ("session-outside-" + std::to_string(::getpid()));
    std::ofstream(outside) << "WM_PAINT";
    std::filesystem::create_symlink(outside, dir / "OUT.TXT");
    ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "host.fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        std::string file = (dir / "s.txt").string();
        std::ofstream(file) << c.script;
        SessionOptions o;
        o.backend = BackendChoice::Headless;
        o.script = file;
        o.drives.push_back({'C', dir.string()});
        std::ostringstream report;
        EXPECT_EQ(RunSession(o, report), c.status) << c.what << ": " << report.str();
        EXPECT_NE(report.str().find(c.says), std::string::npos) << c.what << ": " << report.str();
    }
    // A script that is a FIFO or a folder is refused at once: nothing runs.
    for (std::string script : {(dir / "host.fifo").string(), dir.string()}) {
        SessionOptions o;
        o.backend = BackendChoice::Headless;
        o.script = script;
        std::ostringstream report;
        EXPECT_EQ(RunSession(o, report), kSessionBadInput) << script;
        EXPECT_NE(report.str().find(script + ": cannot read the script ("), std::string::npos)
            << report.str();
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(outside);
}

TEST(Session, AMissingModuleIsOneLineThatListsTheModulesThere) {
    SessionOptions o;
    o.backend = BackendChoice::Headless;
    o.programs.push_back({"nosuch", ""});
    std::ostringstream report;
    EXPECT_EQ(RunSession(o, report), kSessionFailed);
    std::istringstream lines(report.str());
    std::vector<std::string> told;
    for (std::string line; std::getline(lines, line);)
        if (strcasestr(line.c_str(), "nosuch")) told.push_back(line);
    ASSERT_EQ(told.size(), 1u) << report.str();
    EXPECT_EQ(told[0].rfind("win16: cannot start nosuch: no such module on the module path (found: ", 0), 0u)
        << told[0];
    for (const char* module : {"HELLO, ", "TICKER"})
        EXPECT_NE(told[0].find(module), std::string::npos) << told[0];
}

// The program is there but a library it imports is not (the loader's box names that one): the report
// does not claim that the program itself is missing.
TEST(Session, AProgramWhoseLibraryIsMissingIsNotCalledMissingItself) {
    SessionOptions o;
    o.backend = BackendChoice::Headless;
    o.programs.push_back({"tsmiss", ""});
    std::ostringstream report;
    EXPECT_EQ(RunSession(o, report), kSessionFailed);
    EXPECT_NE(report.str().find("win16: cannot start tsmiss: a module it needs is missing\n"),
              std::string::npos)
        << report.str();
    EXPECT_EQ(report.str().find("no such module"), std::string::npos) << report.str();
}

TEST_F(DesktopSession, AProgramGetsAtMost127CharactersOfCommandLine) {
    std::string error;
    std::string line(300, 'x');
    HINSTANCE instance = system.start("hello", line, error);
    ASSERT_NE(instance, 0) << error;
    const auto* started = system.kernel().modules().instance(instance);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->commandLine, line.substr(0, 127));
}

} // namespace
