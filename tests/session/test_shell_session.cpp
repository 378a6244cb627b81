// The shell's side of a session, in whole headless sessions driven as a person would: the Task List on
// Ctrl+Esc, "Switch To..." and a double click on the desktop, and the ways a session ends (ExitWindows
// with every window asked, the shell ending, no program left to show). TSSESS writes down the keys it
// gets and the session messages with its answers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "session/options.h"
#include "session/script_runner.h"
#include "session/session.h"
#include "session/system.h"
#include "win16/constants.h"
#include "win16/dialogs.h"
#include "win16/gdi.h"
#include "win16/menus.h"
#include "win16/tasks.h"
#include "win16/user.h"

using namespace win16::session;
namespace fs = std::filesystem;

namespace {

fs::path TestDrive() {
    return fs::temp_directory_path() / ("shell-session-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShellSession : public ::testing::Test {
  protected:
    ShellSession() : drive(TestDrive()), system(Config(drive)) {}
    ~ShellSession() override { fs::remove_all(drive); }

    static SystemConfig Config(const fs::path& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    ScriptResult Run(const std::string& text) {
        auto parsed = ParseScript(text, "shell.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return ScriptResult{false};
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed));
    }

    std::string Title(HWND hwnd) {
        char text[80] = "";
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    std::string ActiveTitle() { return Title(system.user().focusState().active()); }
    HWND Find(const char* title) { return FindWindow(nullptr, title); }
    RECT Rect(const char* title) {
        RECT rc{};
        GetWindowRect(Find(title), &rc);
        return rc;
    }

    fs::path drive;
    System system;
    std::ostringstream report;
};

TEST_F(ShellSession, TheTaskListOpensOnCtrlEscSwitchToAndADoubleClickOnTheDesktop) {
    const struct {
        const char* how;
        const char* lines;
    } ways[] = {
        {"Ctrl+Esc", "key Ctrl+Esc\n"},
        {"the system menu's Switch To...", "key Alt+Space\nkey W\n"},
        {"a double click on the desktop", "move 600 400\ndblclick\n"},
    };
    ASSERT_TRUE(Run("run tssess\nexpect window \"TsSess A\"\n").wentWell()) << report.str();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        EXPECT_TRUE(Run(std::string(way.lines) +
                        "expect window \"Task List\"\nkey Esc\nexpect no window \"Task List\"\n"
                        // Back to the recorder for the next way in.
                        "move 100 100\nclick\nwait 600\n")
                        .wentWell())
            << report.str();
    }
    // A second Ctrl+Esc while the list is open brings up the same list, not a second one.
    ASSERT_TRUE(Run("key Ctrl+Esc\nkey Ctrl+Esc\n").wentWell()) << report.str();
    auto titles = VisibleWindowTitles(system.user());
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Task List"), 1);
    EXPECT_EQ(ActiveTitle(), "Task List");
    ASSERT_TRUE(Run("key Esc\nexpect no window \"Task List\"\n").wentWell()) << report.str();
    // Ctrl+Esc never reached the active program, neither as Esc nor as a character.
    const std::string keys = ReadFile(drive / "A.TXT");
    EXPECT_EQ(keys.find("WM_KEYDOWN 27"), std::string::npos) << keys;
    EXPECT_EQ(keys.find("WM_CHAR 27"), std::string::npos) << keys;
    // Esc itself still reaches it when Ctrl is up.
    ASSERT_TRUE(Run("key Esc\n").wentWell());
    EXPECT_NE(ReadFile(drive / "A.TXT").find("WM_CHAR 27"), std::string::npos);
}

TEST_F(ShellSession, SwitchToBringsUpTheChosenWindowAndEndTaskClosesIt) {
    ASSERT_TRUE(Run("run hello\nrun ticker\nrun tssess\n"
                    // The list runs topmost first: TsSess A, Ticker, Hello. The last one, an icon first.
                    "move 100 100\nkey Alt+Space\nkey N\n"
                    "key Ctrl+Esc\nkey End\nkey Enter\nexpect no window \"Task List\"\n")
                    .wentWell())
        << report.str();
    EXPECT_EQ(ActiveTitle(), "Hello");
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), Find("Hello"));

    ASSERT_TRUE(
        Run("key Ctrl+Esc\nkey Down\nkey Alt+E\nexpect no window \"Ticker\"\nexpect window \"Hello\"\n")
            .wentWell())
        << report.str();
    // Minimized, then switched to: it came back as a window.
    ASSERT_TRUE(Run("key Ctrl+Esc\nkey End\nkey Enter\n").wentWell());
    EXPECT_EQ(ActiveTitle(), "TsSess A");
    EXPECT_FALSE(IsIconic(Find("TsSess A")));
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(ShellSession, CascadeAndTileLayTheWindowsOverTheScreen) {
    ASSERT_TRUE(Run("run tssess A\nrun tssess B\nrun tssess C\nkey Ctrl+Esc\nkey Alt+T\n").wentWell())
        << report.str();
    // Three windows tile as two columns: A alone on the left, B over C on the right, above the icons.
    const INT bottom = static_cast<INT>(GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING));
    const INT half = static_cast<INT>(bottom / 2);
    const struct {
        const char* title;
        RECT rc;
    } tiled[] = {
        {"TsSess C", {0, 0, 320, bottom}},
        {"TsSess B", {320, 0, 640, half}},
        {"TsSess A", {320, half, 640, bottom}},
    };
    for (const auto& t : tiled) {
        SCOPED_TRACE(t.title);
        RECT rc = Rect(t.title);
        EXPECT_EQ(rc.left, t.rc.left);
        EXPECT_EQ(rc.top, t.rc.top);
        EXPECT_EQ(rc.right, t.rc.right);
        EXPECT_EQ(rc.bottom, t.rc.bottom);
    }
    // Cascaded, each a caption further down and right than the one behind it, the topmost in front.
    ASSERT_TRUE(Run("key Ctrl+Esc\nkey Alt+C\n").wentWell());
    RECT front = Rect("TsSess C"), middle = Rect("TsSess B"), back = Rect("TsSess A");
    const INT step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(back.left, 0);
    EXPECT_EQ(back.top, 0);
    EXPECT_EQ(middle.left, step);
    EXPECT_EQ(front.top, 2 * step);
    EXPECT_EQ(front.right - front.left, back.right - back.left);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), Find("TsSess C"));
}

TEST_F(ShellSession, ExitWindowsAsksEveryWindowAndOneRefusalKeepsTheSession) {
    ASSERT_TRUE(Run("run tssess A\nrun tssess B /refuse\nkey Alt+Esc\nkey F2\n").wentWell()) << report.str();
    EXPECT_EQ(system.over(), SessionOver::No);
    // A, on top, agreed; B refused: A hears the session goes on, B is not told again.
    const std::string a = ReadFile(drive / "A.TXT"), b = ReadFile(drive / "B.TXT");
    EXPECT_NE(a.find("WM_QUERYENDSESSION -> 1\r\n"), std::string::npos) << a;
    EXPECT_NE(a.find("WM_ENDSESSION 0\r\nExitWindows 0\r\n"), std::string::npos) << a;
    EXPECT_NE(b.find("WM_QUERYENDSESSION -> 0\r\n"), std::string::npos) << b;
    EXPECT_EQ(b.find("WM_ENDSESSION"), std::string::npos) << b;
}

TEST_F(ShellSession, ExitWindowsEndsTheSessionOnceAllAgree) {
    ASSERT_TRUE(Run("run tssess A\nrun tssess B\nkey F2\n"
                    // Never played: the session is over.
                    "expect window \"No such window\"\n")
                    .wentWell())
        << report.str();
    EXPECT_EQ(system.over(), SessionOver::ExitWindows);
    system.shutdown();
    for (const char* file : {"A.TXT", "B.TXT"}) {
        SCOPED_TRACE(file);
        const std::string text = ReadFile(drive / file);
        EXPECT_NE(text.find("WM_QUERYENDSESSION -> 1\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("WM_ENDSESSION 1\r\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("ExitWindows"), std::string::npos) << text;
    }
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(ShellSession, AWindowlessProgramDoesNotKeepAnEmptyDesktop) {
    ASSERT_TRUE(Run("run spylog C:\\SPY.TXT\nrun hello\n").wentWell()) << report.str();
    EXPECT_FALSE(system.noProgramShown());
    ASSERT_TRUE(Run("key Alt+F4\nexpect no window \"Hello\"\n").wentWell()) << report.str();
    EXPECT_TRUE(system.noProgramShown());
    EXPECT_TRUE(system.anyProgramRunning());
}

// PROGMAN as the session's shell, on a drive of its own: the first start writes the standard groups.
class Progman : public ShellSession {
  protected:
    Progman() {
        std::string error;
        EXPECT_NE(system.start("progman", "", error, ProgramRole::Shell), 0) << error;
    }

    HWND Frame() { return FindWindow("Progman", nullptr); }
    // The frame's one child: its MDI client, whose documents are the groups.
    HWND Client() { return GetWindow(Frame(), GW_CHILD); }
    HWND Group(const char* name) {
        for (HWND h = GetWindow(Client(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (Title(h) == name) return h;
        return 0;
    }
    // A move onto the icon of a group's item, as its window lays the icons out: in rows of 80-pixel
    // cells as wide as the window, 72 pixels high, the icon 24 pixels in and 6 down.
    std::string MoveToItem(const char* group, int item) {
        HWND h = Group(group);
        RECT rc;
        GetClientRect(h, &rc);
        int columns = std::max(1, rc.right / 80);
        POINT pt{static_cast<INT>(item % columns * 80 + 40), static_cast<INT>(item / columns * 72 + 22)};
        ClientToScreen(h, &pt);
        return "move " + std::to_string(pt.x) + " " + std::to_string(pt.y) + "\n";
    }
    std::string GroupFile(const char* name) { return ReadFile(drive / "WINDOWS" / name); }
    HWND ActiveGroup() { return static_cast<HWND>(LOWORD(SendMessage(Client(), WM_MDIGETACTIVE, 0, 0))); }
    // A click on one of a group's caption boxes: the rightmost is Maximize, Minimize is left of it.
    enum class Box { Minimize, Maximize };
    std::string ClickBox(const char* group, Box box) {
        RECT r;
        GetWindowRect(Group(group), &r);
        INT edge = GetSystemMetrics(SM_CXFRAME), size = GetSystemMetrics(SM_CXSIZE);
        INT x = r.right - edge - size / 2 - (box == Box::Minimize ? size : 0);
        INT y = r.top + edge + GetSystemMetrics(SM_CYCAPTION) / 2;
        return "wait 600\nmove " + std::to_string(x) + " " + std::to_string(y) + "\nclick\n";
    }
};

// Every sample of the Samples group with the window it opens (SPYLOG opens none and is left out).
const struct {
    int item;
    const char* window;
} kSamples[] = {
    {0, "Hello"},           {1, "Ticker"},  {2, "Controls"}, {3, "My First Program"},
    {4, "Terminal - COM1"}, {5, "Palette"}, {6, "Bad App"},
};

TEST_F(Progman, StartsEverySampleByKeyboardAndByMouse) {
    ASSERT_TRUE(Run("expect window \"Program Manager\"\n").wentWell()) << report.str();
    ASSERT_NE(Group("Main"), HWND(0));
    ASSERT_NE(Group("Samples"), HWND(0));
    // Main is active at first; the samples are in the next group.
    ASSERT_TRUE(Run("key Ctrl+Tab\n").wentWell());
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(sample.window);
        std::string keys = "key Home\n";
        for (int i = 0; i < sample.item; ++i)
            keys += "key Right\n";
        EXPECT_TRUE(Run(keys + "key Enter\nexpect window \"" + sample.window + "\"\nkey Alt+F4\nwait 600\n" +
                        "expect no window \"" + sample.window + "\"\n")
                        .wentWell())
            << report.str();
        EXPECT_TRUE(Run(MoveToItem("Samples", sample.item) + "dblclick\nexpect window \"" + sample.window +
                        "\"\nkey Alt+F4\nwait 600\nexpect no window \"" + sample.window + "\"\n")
                        .wentWell())
            << report.str();
        EXPECT_EQ(ActiveTitle(), "Program Manager");
    }
    // The Main group: Msgscope by its icon, its help file where it looks for it (.\\HELP from C:\\).
    if (const char* path = std::getenv("WIN16_MODULE_PATH")) {
        // The first folder of the path holds the system's modules, with HELP beside it.
        const std::string modules(path, std::strcspn(path, ":"));
        fs::create_directories(drive / "HELP");
        std::error_code ec;
        fs::copy_file(fs::path(modules) / ".." / "HELP" / "MX.HLP", drive / "HELP" / "MX.HLP", ec);
    }
    EXPECT_TRUE(Run(MoveToItem("Main", 0) + "dblclick\nexpect window \"Msgscope\"\n").wentWell())
        << report.str();
}

TEST_F(Progman, FileRunStartsACommandLineOrAProgramFromTheList) {
    ASSERT_TRUE(Run("key Alt+F\nkey R\nexpect window \"Run\"\ntype \"tssess R\"\nkey Enter\n"
                    "expect window \"TsSess R\"\nkey Alt+F4\n")
                    .wentWell())
        << report.str();
    // The list holds the modules on the module path; choosing one makes it the command line.
    char names[4096];
    ASSERT_GT(GetModulePathNames(names, sizeof names), 0);
    ASSERT_TRUE(Run("key Alt+F\nkey R\nkey Tab\nkey Down\n").wentWell()) << report.str();
    EXPECT_EQ(Title(GetDlgItem(Find("Run"), 311)), names);
    ASSERT_TRUE(Run("key Esc\nexpect no window \"Run\"\n").wentWell());
    // A module that is not there: the system's box says so, and the session goes on.
    ASSERT_TRUE(Run("key Alt+F\nkey R\ntype \"nosuch\"\nkey Enter\n").wentWell());
    HWND frame = FindWindow("Progman", nullptr);
    EXPECT_EQ(ActiveTitle(), "Error");
    ASSERT_TRUE(Run("key Enter\n").wentWell());
    EXPECT_EQ(system.user().focusState().active(), frame);
}

TEST_F(Progman, NewPropertiesAndDeleteKeepTheGroupFile) {
    ASSERT_TRUE(Run("key Ctrl+Tab\nkey Alt+F\nkey N\nexpect window \"Program Item Properties\"\n"
                    "type \"Second Hello\"\nkey Tab\ntype \"hello\"\nkey Enter\n")
                    .wentWell())
        << report.str();
    EXPECT_NE(GroupFile("SAMPLES.GRP").find("Title9=Second Hello\r\nCommand9=hello\r\n"), std::string::npos)
        << GroupFile("SAMPLES.GRP");
    // The new item is the last one and starts as the others do.
    ASSERT_TRUE(Run("key End\nkey Enter\nexpect window \"Hello\"\nkey Alt+F4\nwait 600\n"
                    "key Alt+F\nkey P\nkey Tab\nkey Home\nkey Shift+End\ntype \"ticker\"\nkey Enter\n")
                    .wentWell())
        << report.str();
    EXPECT_NE(GroupFile("SAMPLES.GRP").find("Title9=Second Hello\r\nCommand9=ticker\r\n"), std::string::npos)
        << GroupFile("SAMPLES.GRP");
    // Delete asks first; No keeps the item, Yes removes it.
    ASSERT_TRUE(Run("key Del\nexpect window \"Delete\"\nkey N\nexpect no window \"Delete\"\n").wentWell());
    EXPECT_NE(GroupFile("SAMPLES.GRP").find("Title9="), std::string::npos);
    ASSERT_TRUE(Run("key Del\nkey Y\n").wentWell());
    EXPECT_EQ(GroupFile("SAMPLES.GRP").find("Title9="), std::string::npos) << GroupFile("SAMPLES.GRP");
    EXPECT_NE(GroupFile("SAMPLES.GRP").find("Title8=Spy Log"), std::string::npos);
    // Alt+Enter is Properties too.
    EXPECT_TRUE(Run("key Alt+Enter\nexpect window \"Program Item Properties\"\nkey Esc\n"
                    "expect no window \"Program Item Properties\"\n")
                    .wentWell())
        << report.str();
}

TEST_F(Progman, WindowTileAndCascadeLayTheGroupsOverItsClientArea) {
    HWND frame = FindWindow("Progman", nullptr);
    RECT client;
    GetClientRect(frame, &client);
    auto at = [&](const char* group) {
        RECT rc;
        GetWindowRect(Group(group), &rc);
        POINT corner{rc.left, rc.top};
        ScreenToClient(frame, &corner);
        return std::pair<RECT, POINT>(rc, corner);
    };
    // From the menu, then with the keys it shows.
    const struct {
        const char* tile;
        const char* cascade;
    } ways[] = {{"key Alt+W\nkey T\n", "key Alt+W\nkey C\n"}, {"key Shift+F4\n", "key Shift+F5\n"}};
    for (const auto& keys : ways) {
        SCOPED_TRACE(keys.tile);
        ASSERT_TRUE(Run(keys.tile).wentWell()) << report.str();
        // One above the other, each the client area's width and half its height.
        auto [mainRect, mainAt] = at("Main");
        auto [samplesRect, samplesAt] = at("Samples");
        EXPECT_EQ(mainRect.right - mainRect.left, client.right);
        EXPECT_EQ(samplesRect.right - samplesRect.left, client.right);
        EXPECT_EQ(mainAt.y + (mainRect.bottom - mainRect.top), samplesAt.y);
        EXPECT_EQ(samplesAt.y + (samplesRect.bottom - samplesRect.top), client.bottom);
        ASSERT_TRUE(Run(keys.cascade).wentWell()) << report.str();
        // Main, the active group, in front and a caption further in than Samples behind it.
        auto [front, frontAt] = at("Main");
        auto [back, backAt] = at("Samples");
        EXPECT_EQ(backAt.x, 0);
        EXPECT_EQ(frontAt.x, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
        EXPECT_EQ(GetWindow(Client(), GW_CHILD), Group("Main"));
        EXPECT_EQ(system.user().focusState().focus(), Group("Main"));
    }
}

TEST_F(Progman, GroupsMinimizeToIconsInsideTheClientAndMaximizeIntoTheFrame) {
    ASSERT_TRUE(Run(ClickBox("Samples", Box::Minimize)).wentWell()) << report.str();
    HWND samples = Group("Samples");
    ASSERT_TRUE(IsIconic(samples));
    // An icon along the bottom of the client, where Arrange Icons keeps it in the first place.
    ASSERT_TRUE(Run("key Alt+W\nkey A\n").wentWell()) << report.str();
    RECT icon, area;
    GetWindowRect(samples, &icon);
    GetWindowRect(Client(), &area);
    EXPECT_GE(icon.left, area.left);
    EXPECT_LT(icon.left, area.left + GetSystemMetrics(SM_CXICONSPACING));
    EXPECT_LE(icon.bottom, area.bottom);
    EXPECT_GT(icon.top, area.bottom - GetSystemMetrics(SM_CYICONSPACING));
    EXPECT_EQ(GetParent(samples), Client());
    // Main maximized fills the client, and the frame's title names it.
    ASSERT_TRUE(Run(ClickBox("Main", Box::Maximize)).wentWell()) << report.str();
    HWND main = Group("Main");
    ASSERT_TRUE(IsZoomed(main));
    RECT inside, client;
    GetClientRect(main, &inside);
    GetClientRect(Client(), &client);
    EXPECT_EQ(inside.right, client.right);
    EXPECT_EQ(inside.bottom, client.bottom);
    EXPECT_EQ(Title(Frame()), "Program Manager - [Main]");
    // The keys and the File menu still reach it: the first item's properties are Msgscope's.
    ASSERT_TRUE(
        Run("key Right\nkey Home\nkey Alt+F\nkey P\nexpect window \"Program Item Properties\"\n").wentWell())
        << report.str();
    EXPECT_EQ(Title(GetDlgItem(Find("Program Item Properties"), 301)), "Msgscope");
}

TEST_F(Progman, TheWindowMenuListsTheGroupsAndSwitchesToOne) {
    HMENU window = GetSubMenu(GetMenu(Frame()), 1);
    ASSERT_NE(window, HMENU(0));
    const struct {
        UINT id;
        const char* text;
        bool checked;
    } kListed[] = {{1000, "&1 Main", true}, {1001, "&2 Samples", false}};
    for (const auto& item : kListed) {
        SCOPED_TRACE(item.text);
        char text[64] = "";
        GetMenuString(window, item.id, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, item.text);
        EXPECT_EQ((GetMenuState(window, item.id, MF_BYCOMMAND) & MF_CHECKED) != 0, item.checked);
    }
    ASSERT_TRUE(Run("key Alt+W\nkey 2\n").wentWell()) << report.str();
    EXPECT_EQ(ActiveGroup(), Group("Samples"));
    EXPECT_EQ(system.user().focusState().focus(), Group("Samples"));
    EXPECT_NE(GetMenuState(window, 1001, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The keys now go to Samples, whose first item is HELLO.
    EXPECT_TRUE(Run("key Home\nkey Enter\nexpect window \"Hello\"\n").wentWell()) << report.str();
}

TEST_F(Progman, CtrlF6GoesToTheNextGroupAndCtrlF4PutsOneAway) {
    ASSERT_EQ(ActiveGroup(), Group("Main"));
    for (const char* next : {"Samples", "Main"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(Run("key Ctrl+F6\n").wentWell()) << report.str();
        EXPECT_EQ(ActiveGroup(), Group(next));
        EXPECT_EQ(system.user().focusState().focus(), Group(next));
    }
    // A group is not closed, only minimized: it stays, and so does its file.
    ASSERT_TRUE(Run("key Ctrl+F4\n").wentWell()) << report.str();
    ASSERT_NE(Group("Main"), HWND(0));
    EXPECT_TRUE(IsIconic(Group("Main")));
    EXPECT_NE(GroupFile("MAIN.GRP").find("Msgscope"), std::string::npos);
    // Enter on the icon opens the group again; the item selected in it is not started.
    ASSERT_EQ(ActiveGroup(), Group("Main"));
    ASSERT_TRUE(Run("key Enter\nwait 600\n").wentWell()) << report.str();
    EXPECT_FALSE(IsIconic(Group("Main")));
    EXPECT_EQ(FindWindow("MXWindowsInfo", nullptr), HWND(0));
}

TEST_F(Progman, ExitWindowsAsksFirstAndCancelKeepsTheSession) {
    ASSERT_TRUE(Run("key Alt+F\nkey X\nexpect window \"Exit Windows\"\nkey Esc\n").wentWell())
        << report.str();
    EXPECT_EQ(system.over(), SessionOver::No);
    // Closing the shell's window asks the same.
    ASSERT_TRUE(Run("key Alt+F4\nexpect window \"Exit Windows\"\nkey Enter\n").wentWell()) << report.str();
    EXPECT_EQ(system.over(), SessionOver::ExitWindows);
}

TEST_F(ShellSession, ProgmanLeavesOutAGroupItCannotReadAndSaysWhy) {
    fs::create_directories(drive / "WINDOWS");
    std::ofstream(drive / "WINDOWS" / "PROGMAN.INI")
        << "[Groups]\r\nGroup1=C:\\WINDOWS\\GONE.GRP\r\nGroup2=C:\\WINDOWS\\BAD.GRP\r\n"
           "Group3=C:\\WINDOWS\\MINE.GRP\r\n";
    std::ofstream(drive / "WINDOWS" / "BAD.GRP") << "not a group file";
    std::ofstream(drive / "WINDOWS" / "MINE.GRP") << "[Group]\r\nName=Mine\r\n[Items]\r\nCommand1=hello\r\n";
    ASSERT_TRUE(Run("run progman\nexpect window \"Program Manager\"\n").wentWell()) << report.str();
    for (const char* why : {"GONE.GRP cannot be opened", "BAD.GRP is damaged or too long"}) {
        SCOPED_TRACE(why);
        HWND box = system.user().focusState().active();
        char text[160] = "";
        GetDlgItemText(box, 0xFFFF, text, sizeof text);
        EXPECT_EQ(Title(box), "Program Manager");
        EXPECT_NE(std::string(text).find(why), std::string::npos) << text;
        ASSERT_TRUE(Run("key Enter\n").wentWell());
    }
    // The one group it could read, whose item took its command as its title; the files are kept.
    ASSERT_TRUE(Run("key Enter\nexpect window \"Hello\"\n").wentWell()) << report.str();
    EXPECT_EQ(ReadFile(drive / "WINDOWS" / "BAD.GRP"), "not a group file");
}

// The whole command: the session's exit status and where it stops.
class ShellCommand : public ::testing::Test {
  protected:
    ShellCommand() : drive(TestDrive()) { fs::create_directories(drive); }
    ~ShellCommand() override { fs::remove_all(drive); }

    int Session(SessionOptions options, const std::string& script) {
        fs::path file = drive / "session.script";
        std::ofstream(file) << script;
        options.backend = BackendChoice::Headless;
        options.drives.push_back({'C', drive.string()});
        options.script = file.string();
        return RunSession(options, report);
    }

    fs::path drive;
    std::ostringstream report;
};

TEST_F(ShellCommand, TheSessionEndsWithItsShell) {
    SessionOptions options;
    options.shell = ProgramToRun{"tssess", "S"};
    options.programs.push_back({"hello", ""});
    EXPECT_EQ(Session(options, "expect window \"Hello\"\nkey Alt+Esc\nkey Alt+F4\n"
                               "expect window \"No such window\"\n"),
              kSessionWentWell)
        << report.str();
    EXPECT_NE(report.str().find("the shell ended"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("hello: ended with the session"), std::string::npos) << report.str();
}

TEST_F(ShellCommand, ExitWindowsFromProgramManagerEndsTheSessionAndItsGroupsStay) {
    SessionOptions options;
    options.shell = ProgramToRun{"progman", ""};
    EXPECT_EQ(Session(options, "key Ctrl+Tab\nkey Alt+F\nkey N\ntype \"Second Hello\"\nkey Tab\n"
                               "type \"hello\"\nkey Enter\nkey Alt+F\nkey X\nkey Enter\n"
                               "expect window \"No such window\"\n"),
              kSessionWentWell)
        << report.str();
    EXPECT_NE(report.str().find("a program ended the session"), std::string::npos) << report.str();
    // The next session reads the group file again: the new item is there and starts.
    report.str("");
    EXPECT_EQ(Session(options, "key Ctrl+Tab\nkey End\nkey Enter\nexpect window \"Hello\"\n"),
              kSessionWentWell)
        << report.str();
}

TEST_F(ShellCommand, OptionsTakeOneShell) {
    auto parsed = ParseOptions({"--shell", "progman", "/min", "--run", "hello"});
    ASSERT_TRUE(std::holds_alternative<SessionOptions>(parsed));
    const auto& o = std::get<SessionOptions>(parsed);
    ASSERT_TRUE(o.shell);
    EXPECT_EQ(o.shell->module, "progman");
    EXPECT_EQ(o.shell->arguments, "/min");
    EXPECT_EQ(o.programs.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions({"--shell", "a", "--shell", "b"})));
    EXPECT_TRUE(std::holds_alternative<OptionsError>(ParseOptions({"--shell"})));
}

} // namespace
