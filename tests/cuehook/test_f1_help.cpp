// F1 help through the real CUEHOOK module and its hooks: CUEDEMO imports the library, registers what
// the test asks for in its own task, and real keys and pointer moves go through the system queue of a
// headless system. The test sees WinHelp's calls, the keys CUEDEMO retrieved, and what a keyboard hook
// set before the library's (so after it in the chain) was passed on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "help/help_journal.h"
#include "session/keystrokes.h"
#include "session/system.h"
#include "user/windows/user_layer.h"
#include "windows.h"

#include "modules/cuedemo.h"

using win16::help::WinHelpCall;
using win16::session::KeyCombination;
using win16::session::KeyEventFor;
using win16::session::System;
using win16::session::SystemConfig;

namespace {

struct Passed {
    INT code;
    WPARAM vk;
    bool up;
};
std::vector<Passed> passedOn;
HHOOK observer = 0;

LRESULT CALLBACK Observe(INT code, WPARAM wParam, LPARAM lParam) {
    passedOn.push_back({code, wParam, (static_cast<DWORD>(lParam) & 0x80000000ul) != 0});
    return CallNextHookEx(observer, code, wParam, lParam);
}

constexpr long long kNoCall = -2;
const char* const kHelpFile = "C:\\HELP\\DEMO.HLP";

class F1Help : public ::testing::Test {
  protected:
    F1Help() : drive(MakeDrive()), system(Config(drive)) {
        system.kernel().modules().setReporter([this](const char* caption, const char* text) {
            reports.push_back(std::string(caption) + "|" + text);
        });
        passedOn.clear();
        // Set before the library loads: the library's hook comes first and decides what reaches it.
        observer = SetWindowsHookEx(WH_KEYBOARD, Observe, 0, 0);
    }
    ~F1Help() override {
        if (observer) UnhookWindowsHookEx(observer);
        observer = 0;
        system.shutdown();
        std::filesystem::remove_all(drive);
    }

    static std::filesystem::path MakeDrive() {
        auto dir = std::filesystem::temp_directory_path() / ("cuehook-f1-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "HELP");
        std::filesystem::create_directories(dir / "ELSE");
        std::ofstream(dir / "HELP" / "DEMO.HLP") << "help";
        return dir;
    }
    static SystemConfig Config(const std::filesystem::path& dir) {
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    // Starts CUEDEMO with the command line; its main window.
    HWND Start(const std::string& arguments = "help\\demo.hlp C:\\ELSE") {
        std::string error;
        EXPECT_NE(system.start("cuedemo", arguments, error), 0) << error;
        system.settle();
        demo = FindWindow("CueDemoWindow", nullptr);
        EXPECT_NE(demo, 0);
        return demo;
    }
    LRESULT Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        LRESULT result = SendMessage(demo, message, wParam, lParam);
        system.settle();
        return result;
    }
    void Press(BYTE vk, bool shift = false, bool control = false, bool alt = false) {
        for (const auto& e : KeyCombination(vk, shift, control, alt))
            system.input().key(e);
        system.settle();
    }
    void MoveTo(HWND hwnd, INT x = 5, INT y = 5) {
        POINT pt{x, y};
        ClientToScreen(hwnd, &pt);
        system.input().mouseMoved(pt.x, pt.y);
        system.settle();
    }
    // Presses F1 (with the modifiers); the context of the one WinHelp call it made, or kNoCall.
    long long F1(bool shift = false, bool control = false, bool alt = false) {
        win16::help::ClearRecordedWinHelpCalls();
        Press(VK_F1, shift, control, alt);
        return HelpAsked();
    }
    // The context of the one WinHelp call since the journal was cleared, or kNoCall. The help engine
    // cannot read the test's help file and says so in a box, which is answered here.
    long long HelpAsked() {
        for (int i = 0; i < 5 && FindWindow(nullptr, "Help"); i++)
            Press(VK_RETURN);
        EXPECT_EQ(FindWindow(nullptr, "Help"), 0);
        std::vector<WinHelpCall> calls = win16::help::RecordedWinHelpCalls();
        if (calls.empty()) return kNoCall;
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, 0);
        EXPECT_EQ(calls[0].file, kHelpFile);
        EXPECT_EQ(calls[0].command, HELP_CONTEXT);
        return calls[0].data;
    }
    // What CUEDEMO retrieved of a key: downs and ups.
    std::pair<int, int> Seen(BYTE vk) {
        LRESULT both = Ask(UM_KEYSSEEN, vk);
        return {LOWORD(both), HIWORD(both)};
    }
    // Key events of the key that the library passed on with HC_ACTION.
    static int PassedOnAsAction(WPARAM vk) {
        int n = 0;
        for (const Passed& p : passedOn)
            n += p.code == HC_ACTION && p.vk == vk;
        return n;
    }
    HWND Item(int id) { return GetDlgItem(demo, id); }
    HWND Inner() { return GetDlgItem(Item(IDC_PANEL), IDC_INNER); }

    std::filesystem::path drive;
    System system;
    std::vector<std::string> reports;
    HWND demo = 0;
};

TEST_F(F1Help, TheReleaseOfF1OpensTheTaskHelpFileAndIsDiscarded) {
    Start();
    ASSERT_EQ(Ask(UM_HELPFILE), 0);
    // Nothing registered and no default: context 0 of the file as resolved when it was registered,
    // before the program changed its directory.
    EXPECT_EQ(F1(), 0);
    EXPECT_EQ(Seen(VK_F1), std::make_pair(1, 0));
    EXPECT_EQ(PassedOnAsAction(VK_F1), 0);

    EXPECT_EQ(Ask(UM_DEFAULTHELP, 0, 9), 9);
    EXPECT_EQ(F1(), 9);
    EXPECT_EQ(Ask(UM_WINDOWHELP, demo, 5), 1);
    EXPECT_EQ(F1(), 5);
    EXPECT_EQ(Ask(UM_WINDOWHELP, demo, 6), 1); // updated in place
    EXPECT_EQ(F1(), 6);
    EXPECT_EQ(Seen(VK_F1), std::make_pair(4, 0));
}

TEST_F(F1Help, ModifiersMakeNoDifference) {
    Start();
    Ask(UM_WINDOWHELP, demo, 5);
    struct Case {
        const char* what;
        bool shift, control, alt;
    };
    const Case cases[] = {
        {"Shift", true, false, false}, {"Ctrl", false, true, false}, {"Alt", false, false, true}};
    int downs = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(F1(c.shift, c.control, c.alt), 5) << c.what;
        EXPECT_EQ(Seen(VK_F1), std::make_pair(++downs, 0)) << c.what;
    }
}

TEST_F(F1Help, OtherKeysAndLookaheadsPassWithoutHelp) {
    Start();
    Ask(UM_WINDOWHELP, demo, 5);
    win16::help::ClearRecordedWinHelpCalls();
    Press('A');
    EXPECT_EQ(Seen('A'), std::make_pair(1, 1));
    EXPECT_EQ(PassedOnAsAction('A'), 0); // the next hook is not called for them

    // F1 going down reaches the program; its release, only looked at, goes to the next hook, and is
    // answered with help once retrieved.
    system.input().key(KeyEventFor(VK_F1, true));
    system.settle();
    passedOn.clear();
    win16::help::ClearRecordedWinHelpCalls();
    system.input().key(KeyEventFor(VK_F1, false));
    EXPECT_TRUE(SendMessage(demo, UM_PEEK, 0, 0));
    ASSERT_GE(passedOn.size(), 1u);
    EXPECT_EQ(passedOn[0].code, HC_NOREMOVE);
    EXPECT_EQ(passedOn[0].vk, VK_F1);
    EXPECT_TRUE(passedOn[0].up);
    system.settle();
    EXPECT_EQ(HelpAsked(), 5);
    EXPECT_EQ(PassedOnAsAction(VK_F1), 0);
    EXPECT_EQ(Seen(VK_F1), std::make_pair(1, 0));
}

TEST_F(F1Help, ATaskWithoutHelpFileGetsNoHelp) {
    for (const char* arguments : {"MISSING.HLP", "-"}) {
        Start(arguments);
        EXPECT_EQ(Ask(UM_HELPFILE), strcmp(arguments, "-") ? 1 : 0xFFFF) << arguments;
        EXPECT_EQ(Ask(UM_WINDOWHELP, demo, 5), 0) << arguments;
        EXPECT_EQ(Ask(UM_DEFAULTHELP, 0, 5), 0) << arguments;
        EXPECT_EQ(F1(), kNoCall) << arguments;
        EXPECT_EQ(Seen(VK_F1), std::make_pair(1, 1)) << arguments;
        EXPECT_EQ(PassedOnAsAction(VK_F1), 0) << arguments;
        DestroyWindow(demo);
        system.settle();
    }
}

TEST_F(F1Help, WhileAMenuIsOpenOnlyItsItemCounts) {
    Start();
    Ask(UM_MENUHELP, IDM_OPEN, 11);
    Ask(UM_WINDOWHELP, demo, 5);
    Ask(UM_DEFAULTHELP, 0, 9);
    Press('F', false, false, true); // Alt+F: the File menu with Open under the menu cursor
    EXPECT_EQ(F1(), 11);
    // The help engine's box about the unreadable file cancels the menu, as any box does: open it again.
    Press('F', false, false, true);
    Press(VK_DOWN); // Save: not registered
    EXPECT_EQ(F1(), 9);
    Press('F', false, false, true);
    Press(VK_DOWN);
    Press(VK_DOWN); // Recent, which opens a submenu: its wParam is a menu handle
    EXPECT_EQ(F1(), 9);
    // Closed: the focus decides again.
    EXPECT_EQ(F1(), 5);
}

TEST_F(F1Help, FocusInADialogWalksUpToTheDialogsRegistration) {
    Start();
    Ask(UM_WINDOWHELP, demo, 5);
    PostMessage(demo, UM_OPENDIALOG, 0, 7);
    system.settle();
    HWND dialog = FindWindow(nullptr, "Cue Dialog");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FIELD));
    EXPECT_EQ(F1(), 7);
    Press(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(F1(), 5);
}

TEST_F(F1Help, MouseAreasComeFirstForAFocusWindowWithoutParentOrOwner) {
    Start();
    Ask(UM_WINDOWHELP, demo, 5);
    Ask(UM_MOUSEHELP, Item(IDC_PANEL), 30);
    struct Case {
        const char* what;
        HWND focus;
        HWND under; // 0: the desktop, away from CUEDEMO
        long long context;
    };
    const Case cases[] = {
        {"an ancestor of the window under the cursor", demo, Inner(), 30},
        {"the registered window itself", demo, Item(IDC_PANEL), 30},
        {"no mouse area there: the focus window's own", demo, demo, 5},
        {"not over the program at all", demo, 0, 5},
        {"a focus window with a parent never looks under the cursor", Item(IDC_PANEL), Inner(), 5},
    };
    for (const Case& c : cases) {
        Ask(UM_FOCUS, c.focus);
        if (c.under) {
            MoveTo(c.under, c.under == demo ? 300 : 5);
        } else {
            system.input().mouseMoved(630, 470);
            system.settle();
        }
        EXPECT_EQ(F1(), c.context) << c.what;
    }
    // The nearest registration wins.
    Ask(UM_MOUSEHELP, Inner(), 31);
    Ask(UM_FOCUS, demo);
    MoveTo(Inner());
    EXPECT_EQ(F1(), 31);
}

TEST_F(F1Help, TheHooksLiveExactlyAsLongAsTheLibrary) {
    auto& hooks = system.user().hooks();
    UnhookWindowsHookEx(observer);
    observer = 0;
    EXPECT_FALSE(hooks.any(WH_KEYBOARD, 0));
    EXPECT_FALSE(hooks.any(WH_CALLWNDPROC, 0));
    WORD blocks = system.kernel().globalHeap().blockCount();
    Start();
    EXPECT_TRUE(hooks.any(WH_KEYBOARD, 0));
    EXPECT_TRUE(hooks.any(WH_CALLWNDPROC, 0));
    Ask(UM_WINDOWHELP, demo, 5);
    DestroyWindow(demo);
    system.settle();
    EXPECT_EQ(GetModuleHandle("CUEHOOK"), 0);
    EXPECT_FALSE(hooks.any(WH_KEYBOARD, 0));
    EXPECT_FALSE(hooks.any(WH_CALLWNDPROC, 0));
    // The shared record and pool went with the library.
    EXPECT_EQ(system.kernel().globalHeap().blockCount(), blocks);
    // Loaded again, it starts over: hooks again, and no registrations of before.
    Start();
    EXPECT_EQ(F1(), 0);
}

TEST_F(F1Help, ALoadWithOnlyOneOfTheHooksFailsAndLeavesNone) {
    auto& hooks = system.user().hooks();
    UnhookWindowsHookEx(observer);
    observer = 0;
    // Room for one hook more.
    std::vector<HHOOK> fillers;
    while (HHOOK h = SetWindowsHookEx(WH_MOUSE, Observe, 0, 0))
        fillers.push_back(h);
    UnhookWindowsHookEx(fillers.back());
    fillers.pop_back();
    std::string error;
    EXPECT_EQ(system.start("cuedemo", "help\\demo.hlp", error), 0);
    EXPECT_EQ(GetModuleHandle("CUEHOOK"), 0);
    EXPECT_FALSE(hooks.any(WH_KEYBOARD, 0));
    EXPECT_FALSE(hooks.any(WH_CALLWNDPROC, 0));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "Error|Cannot start CUEDEMO: CUEHOOK failed to start.");
    // With room for both, the next load works from the start.
    for (HHOOK h : fillers)
        UnhookWindowsHookEx(h);
    Start();
    EXPECT_EQ(F1(), 0);
}

TEST_F(F1Help, TheHooksOutliveTheTaskThatLoadedTheLibrary) {
    // A launcher starts CUEDEMO, so CUEHOOK's LIBMAIN runs in the launcher's task, which then ends.
    system.kernel().scheduler().createTask(win16::kernel::TaskSpec{"LAUNCHER"}, [] {
        return WinExec("cuedemo help\\demo.hlp", SW_SHOWNORMAL) >= 32 ? 0 : 1;
    });
    system.settle();
    demo = FindWindow("CueDemoWindow", nullptr);
    ASSERT_NE(demo, 0);
    EXPECT_EQ(F1(), 0);
}

TEST_F(F1Help, ProgramsThatEndedLeaveNoHelpBehind) {
    // The first CUEDEMO keeps the library loaded while others start and end.
    HWND keeper = Start();
    ASSERT_EQ(Ask(UM_HELPFILE), 0);
    // Far more programs than the library has records, one after another, each ending with a default
    // context of its own: each registers its file, and one given the handle of one that ended has
    // none of its help.
    std::set<HTASK> ended;
    int reused = 0;
    for (int i = 1; i <= 2 * 128; i++) {
        ASSERT_NE(Start(), keeper) << i;
        ASSERT_EQ(Ask(UM_HELPFILE), 0) << i;
        HTASK task = GetWindowTask(demo);
        if (ended.count(task)) {
            reused++;
            EXPECT_EQ(F1(), 0) << i;
        }
        Ask(UM_DEFAULTHELP, 0, i);
        Press(VK_F4, false, false, true);
        ASSERT_FALSE(IsWindow(demo)) << i;
        ended.insert(task);
    }
    EXPECT_GT(reused, 0);
    demo = keeper;
    EXPECT_EQ(F1(), 0);
}

} // namespace
