// The sample programs as a user meets them in a headless session: the About box each one's Help menu
// opens and closes from the keyboard, Alt+F4, a file named on the command line, and what a second start
// does (a program kept once brings its window up; the others open another).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "session/script_runner.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/user.h"

using namespace win16::session;
namespace fs = std::filesystem;

namespace {

class Samples : public ::testing::Test {
  protected:
    Samples() : drive(MakeDrive()), system(Config(drive)) {}
    ~Samples() override { fs::remove_all(drive); }

    static fs::path MakeDrive() {
        fs::path dir =
            fs::temp_directory_path() / ("samples-session-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "DOCS");
        std::ofstream(dir / "DOCS" / "PLAN.TXT", std::ios::binary) << "Plan\r\n";
        return dir;
    }
    static SystemConfig Config(const fs::path& dir) {
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "samples.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }
    static std::string Title(HWND hwnd) {
        char text[80] = "";
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    std::string ActiveTitle() { return Title(system.user().focusState().active()); }
    // The visible top-level windows with the title.
    static int Windows(const std::string& title) {
        int n = 0;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            n += IsWindowVisible(h) && Title(h) == title;
        return n;
    }

    fs::path drive;
    System system;
    std::ostringstream report;
};

const struct {
    const char* module;
    const char* window;
    const char* program;                      // as its About box names it
    const char* about = "key Alt+H\nkey A\n"; // the keys that open it
} kPrograms[] = {
    {"badapp", "Bad App", "Bad App"},
    {"clipview", "Clipboard Viewer", "Clipboard Viewer"},
    {"clock", "Clock", "Clock", "key Alt+S\nkey B\n"},
    {"control", "Control Panel", "Control Panel"},
    {"ddeserver", "DDE Server", "DDE Server"},
    {"ddeclient", "DDE Client", "DDE Client"},
    {"mdidemo", "MDI Demo", "MDI Demo"},
    {"printman", "Print Manager", "Print Manager"},
    {"terminal", "Terminal - COM1", "Terminal"},
    {"editor", "Editor - (Untitled)", "Editor"},
    {"first", "My First Program", "First"},
    {"progman", "Program Manager", "Program Manager"},
};

TEST_F(Samples, HelpAboutOpensTheAboutBoxThatEnterAndEscClose) {
    for (const auto& p : kPrograms) {
        SCOPED_TRACE(p.module);
        const std::string about = std::string("\"About ") + p.program + "\"";
        EXPECT_TRUE(Run(std::string("run ") + p.module + "\nexpect window \"" + p.window + "\"\n" + p.about +
                        "expect window " + about + "\nkey Esc\nexpect no window " + about + "\n" + p.about +
                        "expect window " + about + "\nkey Enter\nexpect no window " + about + "\n"))
            << report.str();
        EXPECT_EQ(ActiveTitle(), p.window);
    }
}

TEST_F(Samples, AltF4EndsAProgramWithoutADocument) {
    for (const auto& p : kPrograms) {
        // Program Manager asks first, and Editor only once there are changes: their own sessions.
        if (std::string(p.module) == "progman") continue;
        SCOPED_TRACE(p.module);
        EXPECT_TRUE(Run(std::string("run ") + p.module + "\nexpect window \"" + p.window +
                        "\"\nkey Alt+F4\nwait 600\nexpect no window \"" + p.window + "\"\n"))
            << report.str();
    }
}

TEST_F(Samples, ASecondStartBringsUpAProgramKeptOnceAndOpensAnotherOfTheRest) {
    const struct {
        const char* start; // the module and its command line
        const char* first;
        const char* second; // the window the second start opens; null when it brings the first up
    } cases[] = {
        {"printman", "Print Manager", nullptr},
        {"control", "Control Panel", nullptr},
        {"ddeserver", "DDE Server", nullptr},
        {"progman", "Program Manager", nullptr},
        {"clock", "Clock", "Clock"},
        {"terminal", "Terminal - COM1", "Terminal - COM2"},
        {"editor C:\\DOCS\\PLAN.TXT", "Editor - PLAN.TXT", "Editor - PLAN.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Another program is active when the second start comes.
        ASSERT_TRUE(Run(std::string("run ") + c.start + "\nexpect window \"" + c.first + "\"\nrun hello\n" +
                        "expect window \"Hello\"\nrun " + c.start + "\nwait 200\n"))
            << report.str();
        if (!c.second) {
            EXPECT_EQ(Windows(c.first), 1);
            EXPECT_EQ(ActiveTitle(), c.first);
        } else {
            EXPECT_EQ(c.first == std::string(c.second) ? Windows(c.first)
                                                       : Windows(c.first) + Windows(c.second),
                      2);
            EXPECT_EQ(ActiveTitle(), c.second);
        }
        EXPECT_TRUE(Run("key Alt+F4\nwait 300\n"));
    }
}

TEST_F(Samples, ASecondStartBringsUpTheDialogTheFirstHasOpen) {
    ASSERT_TRUE(Run("run control\nkey Alt+S\nkey C\nexpect window \"Color\"\nrun hello\nexpect window "
                    "\"Hello\"\nrun control\nwait 200\n"))
        << report.str();
    EXPECT_EQ(ActiveTitle(), "Color");
    EXPECT_TRUE(IsChild(FindWindow(nullptr, "Color"), system.user().focusState().focus()));
    EXPECT_EQ(Windows("Control Panel"), 1);
}

TEST_F(Samples, EditorOpensTheFileItsCommandLineNamesOrOffersToMakeIt) {
    const struct {
        const char* arguments;
        const char* answer; // to "Do you want to create a new file?"; null when not asked
        const char* window;
    } cases[] = {
        {"C:\\DOCS\\PLAN.TXT", nullptr, "Editor - PLAN.TXT"},
        {" C:\\DOCS\\PLAN", nullptr, "Editor - PLAN.TXT"}, // .TXT when the name has no extension
        {"C:\\DOCS\\NEW.TXT", "N", "Editor - (Untitled)"},
        {"C:\\DOCS\\NEW", "Y", "Editor - NEW.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string script = std::string("run editor ") + c.arguments + "\n";
        if (c.answer) script += std::string("expect window \"Editor\"\nkey ") + c.answer + "\n";
        EXPECT_TRUE(Run(script + "expect window \"" + c.window + "\"\n")) << report.str();
        EXPECT_EQ(ActiveTitle(), c.window);
    }
    // The new file is made by the first Save, under the name asked for.
    EXPECT_FALSE(fs::exists(drive / "DOCS" / "NEW.TXT"));
    EXPECT_TRUE(Run("type \"Fresh\"\nkey Alt+F\nkey S\nwait 100\n")) << report.str();
    std::ifstream in(drive / "DOCS" / "NEW.TXT", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Fresh");
}

TEST_F(Samples, ControlPanelOpensTheAppletChosenAmongItsIcons) {
    ASSERT_TRUE(Run("run control\nexpect window \"Control Panel\"\n")) << report.str();
    HWND panel = FindWindow(nullptr, "Control Panel");
    // The icons stand in rows of 104-pixel cells as wide as the window, 64 pixels high.
    RECT rc;
    GetClientRect(panel, &rc);
    const int columns = rc.right / 104;
    ASSERT_EQ(columns, 4);
    auto cell = [&](int i) {
        POINT pt{static_cast<INT>(i % columns * 104 + 52), static_cast<INT>(i / columns * 64 + 20)};
        ClientToScreen(panel, &pt);
        return "move " + std::to_string(pt.x) + " " + std::to_string(pt.y) + "\n";
    };
    const struct {
        std::string keys;
        const char* dialog;
    } cases[] = {
        {"key Enter\n", "Color"},
        {"key Right\nkey Right\nkey Enter\n", "Ports"},
        {"key Down\nkey Enter\n", "Printers"},
        {"key End\nkey Enter\n", "Printers"},
        {"key Home\nkey Left\nkey Enter\n", "Color"},
        {cell(4) + "dblclick\n", "Date & Time"},
        {cell(1) + "click\nkey Enter\n", "Fonts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_TRUE(Run(c.keys + "expect window \"" + c.dialog + "\"\nkey Esc\nexpect no window \"" +
                        c.dialog + "\"\n"))
            << report.str();
    }
}

TEST_F(Samples, EveryProgramLetsTheSessionEnd) {
    std::string script;
    for (const auto& p : kPrograms)
        script += std::string("run ") + p.module + "\nexpect window \"" + p.window + "\"\n";
    for (const char* more : {"hello", "ticker", "palette", "controls", "taskman", "spylog C:\\SPY.TXT"})
        script += std::string("run ") + more + "\n";
    // TSSESS asks for the end of the session on F2. EDITOR with changes asks first: Cancel keeps the
    // session, No lets it end.
    ASSERT_TRUE(Run(script + "run editor\ntype \"draft\"\nrun tssess A\nwait 100\nkey F2\nexpect window " +
                    "\"Editor\"\nkey Esc\nexpect no window \"Editor\"\n"))
        << report.str();
    EXPECT_EQ(system.over(), SessionOver::No);
    for (int i = 0; i < 40 && ActiveTitle() != "TsSess A"; i++)
        Run("key Alt+Esc\n");
    ASSERT_EQ(ActiveTitle(), "TsSess A");
    ASSERT_TRUE(Run("key F2\nexpect window \"Editor\"\nkey N\nexpect window \"No such window\"\n"))
        << report.str();
    EXPECT_EQ(system.over(), SessionOver::ExitWindows);
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(Samples, DialogsTakeTabShiftTabAndEsc) {
    const struct {
        const char* module;
        const char* open; // the keys that open the dialog
        const char* dialog;
    } cases[] = {
        {"terminal", "key Alt+S\nkey C\n", "Communications"},
        {"controls", "key Ctrl+D\n", "Every Control"},
        {"progman", "key Alt+F\nkey R\n", "Run"},
        {"progman", "key Alt+F\nkey N\n", "Program Item Properties"},
        {"editor", "key Alt+S\nkey F\n", "Find"},
        {"control", "key Alt+S\nkey I\n", "International"},
        {"control", "key Alt+S\nkey P\n", "Ports"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_TRUE(Run(std::string("run ") + c.module + "\nwait 100\n" + c.open + "expect window \"" +
                        c.dialog + "\"\n"))
            << report.str();
        HWND dialog = FindWindow(nullptr, c.dialog);
        HWND first = system.user().focusState().focus();
        ASSERT_TRUE(IsChild(dialog, first));
        Run("key Tab\n");
        HWND next = system.user().focusState().focus();
        EXPECT_TRUE(IsChild(dialog, next));
        EXPECT_NE(next, first);
        Run("key Shift+Tab\n");
        EXPECT_EQ(system.user().focusState().focus(), first);
        EXPECT_TRUE(Run(std::string("key Esc\nexpect no window \"") + c.dialog + "\"\n")) << report.str();
    }
}

} // namespace
