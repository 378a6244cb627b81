// CONTROL and BADAPP in whole headless sessions, driven by keys as a person would drive them. A recorder
// (TSRECORD) hooks WH_CALLWNDPROC system-wide and writes down each system-wide notice its window gets,
// with the parameters the sender passed: so every line proves a broadcast reached another task's window.
// The session's end is one such notice: asked, then told.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/surface.h"
#include "session/options.h"
#include "session/script_runner.h"
#include "session/session.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "windows.h"

using namespace win16::session;
namespace fs = std::filesystem;

namespace {

// CONTROL's Printers: the static text that names the default printer.
constexpr INT kDefaultPrinterName = 255;

class SettingsSession : public ::testing::Test {
  protected:
    SettingsSession()
        : drive(fs::temp_directory_path() /
                ("settings-session-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          system(Config(drive)) {}
    ~SettingsSession() override { fs::remove_all(drive); }

    static SystemConfig Config(const fs::path& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir / "FONTS");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", dir / "FONTS" / "DEJAVU.TTF");
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "settings.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }

    std::string File(const fs::path& relative) {
        std::ifstream in(drive / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    COLORREF Screen(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }

    fs::path drive;
    System system;
    std::ostringstream report;
};

TEST_F(SettingsSession, TheSessionsEndIsAskedAndToldOnce) {
    for (bool byExitWindows : {false, true}) {
        SCOPED_TRACE(byExitWindows ? "ExitWindows" : "the host going away");
        System own(Config(drive));
        ASSERT_TRUE(
            ScriptRunner(own, report).run(std::get<Script>(ParseScript("run tsrecord\n", "end"))).wentWell())
            << report.str();
        if (byExitWindows) {
            EXPECT_TRUE(ExitWindows(0, 0));
            EXPECT_EQ(own.over(), SessionOver::ExitWindows);
        }
        own.shutdown();
        EXPECT_EQ(File("RECORD.TXT"), "WM_QUERYENDSESSION w=0 l=0\r\nWM_ENDSESSION w=1 l=0\r\n");
    }
}

TEST_F(SettingsSession, EachDialogWritesWinIniAndTellsEveryWindowWhatChanged) {
    ASSERT_TRUE(
        Run("run tsrecord\n"
            "run control\n"
            "expect window \"Control Panel\"\n"
            // Desktop: a wallpaper typed over the selected "(None)".
            "key Alt+S\nkey E\nexpect window \"Desktop\"\n"
            "type \"LEAVES.BMP\"\nkey Enter\nexpect no window \"Desktop\"\n"
            // International: the next country.
            "key Alt+S\nkey I\nkey Down\nkey Enter\n"
            // Ports: COM1 with Xon/Xoff.
            "key Alt+S\nkey P\nkey Alt+F\nkey Home\nkey Enter\n"
            // Printers: the first one made the default, then turned to landscape.
            "key Alt+S\nkey R\nexpect window \"Printers\"\nkey Alt+D\nkey Alt+L\nkey Enter\n"
            // Date/Time.
            "key Alt+S\nkey D\ntype \"4/6/1992\"\nkey Tab\ntype \"10:30:00\"\nkey Enter\n"
            "expect no window \"Date & Time\"\n"
            // Fonts: a TrueType file added, then removed again.
            "key Alt+S\nkey F\nkey Alt+F\ntype \"C:\\\\FONTS\\\\DEJAVU.TTF\"\nkey Alt+A\n"
            "expect file C:\\WINDOWS\\WIN.INI contains \"DEJAVU (TrueType)=C:\\\\FONTS\\\\DEJAVU.TTF\"\n"
            "key Alt+I\nkey Home\nkey Alt+R\nkey Esc\nexpect no window \"Fonts\"\n"
            // Color: the second scheme, and a colour of its own for the scroll bars.
            "key Alt+S\nkey C\nkey Down\nkey Down\n"
            "key Alt+E\nkey Home\nkey Alt+R\ntype \"10\"\nkey Alt+G\ntype \"20\"\nkey Alt+B\ntype \"30\"\n"
            "key Alt+T\nkey Enter\nexpect no window \"Color\"\n")
            .wentWell())
        << report.str();

    const std::string record = File("RECORD.TXT");
    const char* const expected[] = {
        "WM_WININICHANGE w=0 section=Desktop\r\n",
        "WM_WININICHANGE w=0 section=intl\r\n",
        "WM_WININICHANGE w=0 section=ports\r\n",
        "WM_WININICHANGE w=0 section=windows\r\n",
        "WM_DEVMODECHANGE w=0 device=Page Printer\r\n",
        "WM_TIMECHANGE w=0 l=0 now=1992-04-06 10:30\r\n",
        "WM_FONTCHANGE w=0 l=0\r\nWM_FONTCHANGE w=0 l=0\r\n",
        "WM_SYSCOLORCHANGE w=0 l=0 background=0 64 96\r\n",
    };
    std::size_t at = 0;
    for (const char* line : expected) {
        SCOPED_TRACE(line);
        std::size_t found = record.find(line, at);
        ASSERT_NE(found, std::string::npos) << record;
        at = found;
    }
    // One line a broadcast: the recorder's window heard each notice once.
    EXPECT_EQ(record.find("WM_SYSCOLORCHANGE", record.find("WM_SYSCOLORCHANGE") + 1), std::string::npos);

    const std::string ini = File("WINDOWS/WIN.INI");
    const char* const written[] = {
        "[Desktop]\r\nWallpaper=LEAVES.BMP\r\nTileWallpaper=0\r\nIconSpacing=75\r\n",
        "[intl]\r\nsCountry=United Kingdom\r\niCountry=44\r\n",
        "[ports]\r\nCOM1:=9600,n,8,1,x\r\n",
        "[devices]\r\nPage Printer=PAGEPRN,LPT1:\r\n",
        "[windows]\r\ndevice=Page Printer,PAGEPRN,LPT1:\r\n",
        "[Page Printer,LPT1:]\r\nOrientation=2\r\n",
        "[fonts]\r\n\r\n",
        "ActiveTitle=0 128 128\r\n",
        "Background=0 64 96\r\n",
        "Scrollbar=10 20 30\r\n",
        "[Custom Colors]\r\nColorA=0A141E\r\n",
    };
    for (const char* text : written)
        EXPECT_NE(ini.find(text), std::string::npos) << text << "\nin:\n" << ini;

    // The desktop and CONTROL's caption repainted in the scheme's colours.
    EXPECT_EQ(Screen(630, 300), RGB(0, 64, 96));
    EXPECT_EQ(Screen(300, 70), RGB(0, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(10, 20, 30));
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(SettingsSession, PrintersNamesThePrinterTheSystemPrintsOnWhenWinIniNamesNone) {
    ASSERT_TRUE(Run("run control\nkey Alt+S\nkey R\nexpect window \"Printers\"\n").wentWell())
        << report.str();
    char name[64] = "";
    GetDlgItemText(FindWindow(nullptr, "Printers"), kDefaultPrinterName, name, sizeof name);
    EXPECT_STREQ(name, "Page Printer");
    ASSERT_TRUE(Run("key Esc\nexpect no window \"Printers\"\n").wentWell()) << report.str();
    EXPECT_EQ(File("WINDOWS/WIN.INI").find("device="), std::string::npos) << "looking writes nothing";
}

TEST_F(SettingsSession, AWrongDateIsRefusedAndChangesNothing) {
    ASSERT_TRUE(Run("run tsrecord\nrun control\n"
                    "key Alt+S\nkey D\ntype \"2/30/1992\"\nkey Enter\n"
                    "expect window \"Date & Time\"\n"
                    "key Enter\nkey Esc\nexpect no window \"Date & Time\"\n")
                    .wentWell())
        << report.str();
    EXPECT_EQ(File("RECORD.TXT").find("WM_TIMECHANGE"), std::string::npos);
}

TEST_F(SettingsSession, BadAppRunsOutOfMemoryUntilTheSystemSaysItCompactsTooLong) {
    ASSERT_TRUE(Run("run tsrecord\nrun hello\nrun badapp /alloc\n"
                    "wait 2000\nexpect window \"Bad App\"\n"
                    "wait 31000\n"
                    "expect window \"BADAPP\"\nkey Enter\n"
                    "expect no window \"Bad App\"\nexpect window \"Hello\"\n")
                    .wentWell())
        << report.str();
    const std::string record = File("RECORD.TXT");
    std::size_t at = record.find("WM_COMPACTING w=0x");
    ASSERT_NE(at, std::string::npos) << record;
    // Refused requests every 250 ms, each compacting a full heap: far more than an eighth of the time.
    EXPECT_GE(std::stoul(record.substr(at + 16, 6), nullptr, 16), 0x8000u) << record;
    system.shutdown();
    for (const ProgramRecord& p : system.programs()) {
        if (p.module == "BADAPP") {
            EXPECT_EQ(p.how, "exit code 1");
        }
        if (p.module == "HELLO") {
            EXPECT_EQ(p.how, "ended with the session");
        }
    }
}

namespace {

// The lines of a record file that begin with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(SettingsSession, DesktopSetsTheBorderAndGridThroughTheSystemAndRefusesABadPattern) {
    ASSERT_TRUE(Run("run tsrecord\nrun control\nexpect window \"Control Panel\"\n"
                    "key Alt+S\nkey E\nexpect window \"Desktop\"\n"
                    "key Alt+P\ntype \"1 2 300\"\nkey Enter\nexpect window \"Pattern\"\nkey Enter\n"
                    "expect no window \"Pattern\"\n"
                    "key Alt+P\ntype \"170 85 170 85 170 85 170 85\"\n"
                    "key Alt+G\ntype \"2\"\nkey Alt+B\ntype \"5\"\nkey Enter\n"
                    "expect no window \"Desktop\"\n")
                    .wentWell())
        << report.str();
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 6);
    const std::string ini = File("WINDOWS/WIN.INI");
    for (const char* text : {"Pattern=170 85 170 85 170 85 170 85\r\n", "GridGranularity=2\r\n",
                             "[windows]\r\nBorderWidth=5\r\n"})
        EXPECT_NE(ini.find(text), std::string::npos) << text << "\nin:\n" << ini;
    EXPECT_EQ(LinesStartingWith(File("RECORD.TXT"), "WM_WININICHANGE"),
              (std::vector<std::string>{"WM_WININICHANGE w=0 section=Desktop",
                                        "WM_WININICHANGE w=0 section=windows"}));
}

TEST_F(SettingsSession, AFaultAsBadAppEndsIsNoBoxButASystemErrorToTheOtherWindows) {
    // Misbehave, GP Fault on Quit: BADAPP quits with its window up, and its WM_DESTROY faults as the
    // system destroys the window for the ending task.
    ASSERT_TRUE(Run("run tsrecord\nrun hello\nrun badapp\nexpect window \"Bad App\"\n"
                    "key Alt+M\nkey Q\nwait 100\n"
                    "expect no window \"Bad App\"\nexpect no window \"Application Error\"\n"
                    "expect window \"Hello\"\n")
                    .wentWell())
        << report.str();
    const std::string record = File("RECORD.TXT");
    EXPECT_EQ(LinesStartingWith(record, "WM_SYSTEMERROR"),
              (std::vector<std::string>{"WM_SYSTEMERROR w=1 l=0"}))
        << record;
}

TEST_F(SettingsSession, ALibraryWhoseWepFaultsIsNoBoxButASystemErrorToTheOtherWindows) {
    // TSBAD frees TSWEP as its window goes, while it still runs: the library ends, not the task.
    ASSERT_TRUE(Run("run tsrecord\nrun tsbad wep\nexpect window \"Bad\"\n"
                    "key Alt+F4\nwait 100\n"
                    "expect no window \"Bad\"\nexpect no window \"Application Error\"\n")
                    .wentWell())
        << report.str();
    const std::string record = File("RECORD.TXT");
    EXPECT_EQ(LinesStartingWith(record, "WM_SYSTEMERROR"),
              (std::vector<std::string>{"WM_SYSTEMERROR w=1 l=0"}))
        << record;
}

TEST_F(SettingsSession, PowerEventsReachEveryTopLevelWindowWithTheirCode) {
    ASSERT_TRUE(Run("run tsrecord\nrun tssess A\nrun tssess B\n"
                    // Not suspended: there is nothing to come back from.
                    "power resume\n"
                    "power suspend\npower resume\npower critical\n")
                    .wentWell())
        << report.str();
    EXPECT_FALSE(system.user().power().suspended());
    const std::vector<std::string> heard = LinesStartingWith(File("RECORD.TXT"), "WM_POWER");
    // Each phase reaches all three windows before the next begins.
    const char* const codes[] = {"1", "2", "3"};
    ASSERT_EQ(heard.size(), 9u) << File("RECORD.TXT");
    for (std::size_t phase = 0; phase < 3; ++phase) {
        std::vector<std::string> got(heard.begin() + 3 * phase, heard.begin() + 3 * phase + 3);
        std::sort(got.begin(), got.end());
        const std::string w = std::string("WM_POWER w=") + codes[phase];
        EXPECT_EQ(got, (std::vector<std::string>{w + " to=Recorder", w + " to=TsSess A", w + " to=TsSess B"}))
            << "phase " << phase;
    }
    EXPECT_EQ(LinesStartingWith(File("A.TXT"), "WM_POWER"),
              (std::vector<std::string>{"WM_POWER 1 -> 1", "WM_POWER 2 -> 0", "WM_POWER 3 -> 0"}));
}

TEST_F(SettingsSession, AWindowAnsweringPwrFailKeepsTheMachineFromSuspending) {
    ASSERT_TRUE(Run("run tsrecord\nrun tssess A\nrun tssess B /nosuspend\n").wentWell()) << report.str();
    EXPECT_FALSE(system.power(win16::user::PowerEvent::Suspend));
    EXPECT_FALSE(system.user().power().suspended());
    ASSERT_TRUE(Run("power resume\n").wentWell()) << report.str();
    const std::string record = File("RECORD.TXT");
    EXPECT_NE(record.find("WM_POWER w=1 to=TsSess B"), std::string::npos) << record;
    EXPECT_EQ(record.find("WM_POWER w=2"), std::string::npos) << "no resume follows a refused suspend\n"
                                                              << record;
    EXPECT_EQ(LinesStartingWith(File("B.TXT"), "WM_POWER"), (std::vector<std::string>{"WM_POWER 1 -> -1"}));
    // A critical suspend asks nobody, so a refusal cannot stop it.
    ASSERT_TRUE(Run("power critical\n").wentWell()) << report.str();
    EXPECT_EQ(LinesStartingWith(File("B.TXT"), "WM_POWER").back(), "WM_POWER 3 -> 0");
}

TEST(StartingSystem, TakesTheColoursAndFontsThatWinIniNames) {
    auto dir = fs::temp_directory_path() / ("winini-start-" + std::to_string(getpid()));
    fs::create_directories(dir / "WINDOWS" / "SYSTEM");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                  dir / "WINDOWS" / "SYSTEM" / "DEJAVU.TTF", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "WINDOWS" / "WIN.INI", std::ios::binary)
        << "[colors]\r\nBackground=0 64 96\r\nWindow=300 0 0\r\nMenu=1 2\r\nHilight=1 2 3 4\r\n"
        << "[fonts]\r\nDEJAVU (TrueType)=DEJAVU.TTF\r\nGONE (TrueType)=C:\\NOWHERE.TTF\r\n";
    {
        SystemConfig config;
        config.drives = {{'C', dir}};
        System system(config);
        EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(0, 64, 96));
        // Colours that are no "R G B" of bytes leave the default.
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
        EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(255, 255, 255));
        EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
        HDC dc = GetDC(0);
        HFONT font = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Serif");
        HGDIOBJ old = SelectObject(dc, font);
        char face[LF_FACESIZE] = {};
        GetTextFace(dc, sizeof face, face);
        EXPECT_STREQ(face, "DejaVu Serif");
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(0, dc);
    }
    fs::remove_all(dir);
}

TEST(StartingSystem, TakesTheIconSpacingThatWinIniNames) {
    auto dir = fs::temp_directory_path() / ("winini-spacing-" + std::to_string(getpid()));
    fs::create_directories(dir / "WINDOWS");
    struct Case {
        const char* desktop; // the [Desktop] section's lines
        INT spacing;
    } cases[] = {
        {"IconSpacing=100\r\n", 100},
        {"IconSpacing=120 pixels\r\n", 120},
        // Never narrower than an icon.
        {"IconSpacing=10\r\n", 32},
        {"IconSpacing=wide\r\n", 75},
        {"Wallpaper=(None)\r\n", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        std::ofstream(dir / "WINDOWS" / "WIN.INI", std::ios::binary | std::ios::trunc) << "[Desktop]\r\n"
                                                                                       << c.desktop;
        SystemConfig config;
        config.drives = {{'C', dir}};
        System system(config);
        EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), c.spacing);
    }
    fs::remove_all(dir);
}

INT ReadSetting(UINT action) {
    INT value = -1;
    return SystemParametersInfo(action, 0, &value, 0) ? value : -2;
}

TEST(StartingSystem, TakesTheSettingsWinIniKeepsAndTheDefaultsForWhatItSpoils) {
    struct Case {
        bool desktop; // [Desktop], else [windows]
        const char* good;
        const char* bad;
        INT (*read)();
        INT fromGood, byDefault;
    } cases[] = {
        {false, "Beep=no", "Beep=maybe", [] { return ReadSetting(SPI_GETBEEP); }, 0, 1},
        {false, "BorderWidth=7", "BorderWidth=50", [] { return GetSystemMetrics(SM_CXFRAME); }, 8, 4},
        {false, "CoolSwitch=0", "CoolSwitch=2", [] { return ReadSetting(SPI_GETFASTTASKSWITCH); }, 0, 1},
        {false, "DoubleClickSpeed=250", "DoubleClickSpeed=fast",
         [] { return static_cast<INT>(GetDoubleClickTime()); }, 250, 500},
        {false, "DoubleClickWidth=12", "DoubleClickWidth=-3", [] { return GetSystemMetrics(SM_CXDOUBLECLK); },
         12, 4},
        {false, "DoubleClickHeight=9", "DoubleClickHeight=99999999999999999999",
         [] { return GetSystemMetrics(SM_CYDOUBLECLK); }, 9, 4},
        {false, "KeyboardDelay=1", "KeyboardDelay=4", [] { return ReadSetting(SPI_GETKEYBOARDDELAY); }, 1, 2},
        {false, "KeyboardSpeed=10 ; slower", "KeyboardSpeed=32",
         [] { return ReadSetting(SPI_GETKEYBOARDSPEED); }, 10, 31},
        {false, "MenuDropAlignment=1", "MenuDropAlignment=right",
         [] { return GetSystemMetrics(SM_MENUDROPALIGNMENT); }, 1, 0},
        {false, "ScreenSaveActive=1", "ScreenSaveActive=on",
         [] { return ReadSetting(SPI_GETSCREENSAVEACTIVE); }, 1, 0},
        {false, "ScreenSaveTimeOut=600", "ScreenSaveTimeOut=40000",
         [] { return ReadSetting(SPI_GETSCREENSAVETIMEOUT); }, 600, 120},
        {false, "SwapMouseButtons=1", "SwapMouseButtons=", [] { return GetSystemMetrics(SM_SWAPBUTTON); }, 1,
         0},
        {true, "GridGranularity=3", "GridGranularity=50", [] { return ReadSetting(SPI_GETGRIDGRANULARITY); },
         3, 0},
        {true, "IconSpacing=100", "IconSpacing=wide", [] { return GetSystemMetrics(SM_CXICONSPACING); }, 100,
         75},
        {true, "IconVerticalSpacing=90", "IconVerticalSpacing=tall",
         [] { return GetSystemMetrics(SM_CYICONSPACING); }, 90, 72},
        {true, "IconTitleWrap=0", "IconTitleWrap=off", [] { return ReadSetting(SPI_GETICONTITLEWRAP); }, 0,
         1},
    };
    const std::string longName(300, 'W');
    auto dir = fs::temp_directory_path() / ("winini-parameters-" + std::to_string(getpid()));
    fs::create_directories(dir / "WINDOWS");
    for (bool good : {true, false}) {
        SCOPED_TRACE(good ? "good values" : "spoilt values");
        std::string windows = "[windows]\r\n", desktop = "[Desktop]\r\n";
        for (const Case& c : cases)
            (c.desktop ? desktop : windows) += std::string(good ? c.good : c.bad) + "\r\n";
        desktop += good ? "Wallpaper=LEAVES.BMP\r\nPattern=170 85 170 85 170 85 170 85\r\n"
                        : "Wallpaper=" + longName + "\r\nPattern=1 2 300\r\n";
        std::ofstream(dir / "WINDOWS" / "WIN.INI", std::ios::binary | std::ios::trunc) << windows << desktop;
        SystemConfig config;
        config.drives = {{'C', dir}};
        System system(config);
        for (const Case& c : cases)
            EXPECT_EQ(c.read(), good ? c.fromGood : c.byDefault) << (good ? c.good : c.bad);
        const win16::user::SystemParameters& p = system.user().parameters();
        EXPECT_EQ(p.wallpaper, good ? "LEAVES.BMP" : "(None)");
        EXPECT_EQ(p.pattern, good ? "170 85 170 85 170 85 170 85" : "(None)");
    }
    fs::remove_all(dir);
}

TEST(BadAppSession, EachMisbehaviourEndsOnlyBadAppWithItsBox) {
    struct Case {
        const char* argument;
        const char* box;
        const char* says;
    } cases[] = {
        {"/gpf", "Application Error", "BADAPP: ended by a general protection fault (not well)"},
        {"/stack", "Application Error", "BADAPP: ended by a stack fault (not well)"},
        {"/hang", "BADAPP", "BADAPP: ended for not responding (not well)"},
#if defined(__x86_64__)
        {"/divide", "Application Error", "BADAPP: ended by a divide by zero (not well)"},
#endif
        {"/fail", "BADAPP", "BADAPP: exit code 1 (not well)"},
    };
    auto dir = fs::temp_directory_path() / ("badapp-session-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        std::string file = (dir / "s.txt").string();
        std::ofstream(file) << "run hello\n"
                            << "run badapp " << c.argument << "\n"
                            << "expect window \"Bad App\"\n"
                            << "wait 1500\n"
                            << "expect window \"" << c.box << "\"\n"
                            << "key Enter\n"
                            << "expect no window \"" << c.box << "\"\n"
                            << "expect no window \"Bad App\"\n"
                            << "expect window \"Hello\"\n";
        SessionOptions o;
        o.backend = BackendChoice::Headless;
        o.script = file;
        o.watchdogMs = 200;
        o.drives.push_back({'C', dir.string()});
        std::ostringstream report;
        EXPECT_EQ(RunSession(o, report), kSessionFailed) << report.str();
        EXPECT_NE(report.str().find("0 failed check(s)"), std::string::npos) << report.str();
        EXPECT_NE(report.str().find(c.says), std::string::npos) << report.str();
        EXPECT_NE(report.str().find("HELLO: ended with the session\n"), std::string::npos) << report.str();
    }
    fs::remove_all(dir);
}

} // namespace
