// WinHelp and the viewer in whole headless sessions, driven by real keys and clicks: opening at a
// context, jumps by mouse and keyboard, Back, History, Search, the browse buttons, the contents with a
// box for a context the file lacks, files that cannot be shown, and HELP_QUIT with one or more callers.
#include "help_fixture.h"

#include "help/help_journal.h"

using namespace helptest;

namespace {

TEST_F(HelpSession, OpensAtTheContextAndReusesItsViewer) {
    HWND caller = startCaller();
    ASSERT_NE(caller, 0);
    HWND viewer = askForViewer(caller, '2');
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(Text(viewer), "Test Help");
    EXPECT_EQ(Shown(viewer), "Beta");
    EXPECT_EQ(GetActiveWindow(), viewer);

    ask(caller, '3');
    EXPECT_EQ(Viewer(), viewer) << "the second call goes to the same viewer";
    EXPECT_EQ(Shown(viewer), "Gamma");
    ask(caller, 'C');
    EXPECT_EQ(Shown(viewer), "Contents");

    auto calls = win16::help::RecordedWinHelpCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].owner, caller);
    EXPECT_EQ(calls[0].file, "C:\\HELP\\TEST.HLP");
    EXPECT_EQ(calls[0].command, HELP_CONTEXT);
    EXPECT_EQ(calls[0].data, 2u);
    EXPECT_EQ(calls[2].command, HELP_CONTENTS);
}

TEST_F(HelpSession, ComesUpWithoutTheActivationWhileAProgramHoldsTheMouse) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, 'W');
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(Shown(viewer), "Beta");
    EXPECT_EQ(GetActiveWindow(), caller) << "the caller's menu or mouse mode goes on";
    POINT middle = Middle(viewer);
    EXPECT_EQ(TopLevel(WindowFromPoint(middle)), viewer) << "but the viewer is on top";
    clickAt(middle.x, middle.y); // ends the caller's mode
    clickAt(middle.x, middle.y);
    EXPECT_EQ(GetActiveWindow(), viewer);
}

TEST_F(HelpSession, RelativePathAndNoOwnerShareTheViewer) {
    HWND absolute = startCaller();
    HWND relative = startCaller(".\\help\\test.hlp"); // from the task's current directory, C:\ .
    HWND viewer = askForViewer(absolute, 'Z');
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(Shown(viewer), "Beta");
    ask(relative, '3');
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_EQ(Shown(viewer), "Gamma");
    EXPECT_EQ(win16::help::RecordedWinHelpCalls().back().file, ".\\help\\test.hlp");
}

TEST_F(HelpSession, JumpsBackAndHistory) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '1');
    ASSERT_NE(viewer, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, IDC_BACK)));

    // The first green word is "Beta"; the pointer over it is the hand.
    auto jump = JumpOnScreen(viewer);
    ASSERT_TRUE(jump.has_value());
    system.user().postMouseMove(jump->x, jump->y);
    system.settle();
    EXPECT_EQ(system.user().cursor, LoadCursor(0, IDC_HAND));
    clickAt(jump->x, jump->y);
    EXPECT_EQ(Shown(viewer), "Beta");

    // Tab selects the one jump of Beta, Enter follows it.
    press(VK_TAB);
    press(VK_RETURN);
    EXPECT_EQ(Shown(viewer), "Contents");
    // Shift+Tab from nothing selects the last jump: Gamma.
    pressWith(VK_SHIFT, VK_TAB);
    press(VK_RETURN);
    EXPECT_EQ(Shown(viewer), "Gamma");

    clickButton(viewer, IDC_BACK);
    EXPECT_EQ(Shown(viewer), "Contents");
    press('B');
    EXPECT_EQ(Shown(viewer), "Beta");
    press('B');
    EXPECT_EQ(Shown(viewer), "Contents");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, IDC_BACK)));

    // History lists what was seen, the newest first: Contents, Beta, Contents, Gamma, ...
    press('T');
    ASSERT_NE(BoxText("Help History"), "(none)");
    press(VK_DOWN);
    press(VK_RETURN);
    EXPECT_EQ(BoxText("Help History"), "(none)");
    EXPECT_EQ(Shown(viewer), "Beta");
    clickButton(viewer, IDC_CONTENTS);
    EXPECT_EQ(Shown(viewer), "Contents");
}

TEST_F(HelpSession, SearchByKeyword) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '1');
    ASSERT_NE(viewer, 0);

    press('S');
    HWND search = FindWindow(nullptr, "Search");
    ASSERT_NE(search, 0);
    type("gam");
    // Typing moved the keyword list to "gamma"; Show Topics lists Gamma, Enter goes to it.
    press(VK_RETURN);
    press(VK_RETURN);
    EXPECT_FALSE(IsWindow(search));
    EXPECT_EQ(Shown(viewer), "Gamma");

    // A keyword two topics have: Search opens at it, with both topics to choose from.
    ask(caller, 'P'); // HELP_KEY "gamma": one topic, shown at once
    EXPECT_EQ(Shown(viewer), "Gamma");
    press('S');
    type("letters");
    press(VK_RETURN);
    search = FindWindow(nullptr, "Search");
    ASSERT_NE(search, 0);
    EXPECT_EQ(SendDlgItemMessage(search, IDC_SEARCH_TOPICS, LB_GETCOUNT, 0, 0), 2);
    press(VK_DOWN);
    press(VK_RETURN);
    EXPECT_EQ(Shown(viewer), "Gamma");

    // Esc leaves Search without a change.
    press('S');
    press(VK_ESCAPE);
    EXPECT_EQ(FindWindow(nullptr, "Search"), 0);
    EXPECT_EQ(Shown(viewer), "Gamma");
}

TEST_F(HelpSession, BrowseButtonsFollowTheSequence) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '2');
    ASSERT_NE(viewer, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, IDC_BROWSEBACK)));
    clickButton(viewer, IDC_BROWSENEXT);
    EXPECT_EQ(Shown(viewer), "Gamma");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, IDC_BROWSENEXT)));
    clickButton(viewer, IDC_BROWSEBACK);
    EXPECT_EQ(Shown(viewer), "Beta");
}

TEST_F(HelpSession, ScrollsALongTopicByKeys) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '4');
    ASSERT_NE(viewer, 0);
    HWND pane = GetDlgItem(viewer, IDC_TOPIC);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);
    press(VK_END);
    INT bottom = GetScrollPos(pane, SB_VERT);
    EXPECT_GT(bottom, 0);
    press(VK_UP);
    EXPECT_LT(GetScrollPos(pane, SB_VERT), bottom);
    press(VK_HOME);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);
}

TEST_F(HelpSession, TextWrapsToTheWindow) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '2');
    ASSERT_NE(viewer, 0);
    HWND pane = GetDlgItem(viewer, IDC_TOPIC);
    INT low = 0, wide = 0, narrow = 0;
    GetScrollRange(pane, SB_VERT, &low, &wide);
    EXPECT_EQ(wide, 0) << "Beta fits the window";
    MoveWindow(viewer, 300, 30, 160, 160, TRUE);
    system.settle();
    GetScrollRange(pane, SB_VERT, &low, &narrow);
    EXPECT_GT(narrow, 0) << "narrow, its lines wrap below the pane";
}

TEST_F(HelpSession, MissingContextShowsTheContentsWithABox) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, 'X');
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(Shown(viewer), "Contents");
    EXPECT_EQ(BoxText("Help"), "|The topic does not exist|OK|");
    press(VK_RETURN);
    EXPECT_EQ(BoxText("Help"), "(none)");
    EXPECT_EQ(Viewer(), viewer);
}

TEST_F(HelpSession, FilesThatCannotBeShownGiveABoxAndNoViewer) {
    struct Case {
        char key;
        const char* text;
    };
    const Case cases[] = {
        {'M', "Cannot find the help file C:\\NOPE.HLP."},
        {'N', "C:\\README.TXT is not a help file."},
        {'B', "The help file C:\\BAD.HLP is damaged."},
    };
    HWND caller = startCaller();
    for (const Case& c : cases) {
        ask(caller, c.key);
        EXPECT_NE(BoxText("Help").find(c.text), std::string::npos) << c.key << ": " << BoxText("Help");
        EXPECT_TRUE(Viewers().empty());
        press(VK_RETURN);
        EXPECT_EQ(BoxText("Help"), "(none)");
    }
    EXPECT_TRUE(system.everyProgramWentWell());
}

TEST_F(HelpSession, QuitClosesTheViewerWhenNoCallerNeedsIt) {
    HWND first = startCaller();
    HWND second = startCaller();
    ask(first, '1');
    HWND viewer = askForViewer(second, '2');
    ASSERT_NE(viewer, 0);
    ask(first, 'Q');
    EXPECT_EQ(Viewer(), viewer) << "the second caller still needs it";
    ask(second, 'Q');
    EXPECT_TRUE(Viewers().empty());
    EXPECT_FALSE(IsWindow(viewer));

    // Asked for again before the viewer could close: it stays, at the new topic.
    ask(first, '1');
    viewer = Viewer();
    ASSERT_NE(viewer, 0);
    clickInto(first);
    for (BYTE key : {BYTE('Q'), BYTE('2')}) {
        system.user().postKey(key, 0, true);
        system.user().postKey(key, 0, false);
    }
    system.settle();
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_EQ(Shown(viewer), "Beta");
    ask(first, 'Q');
    EXPECT_TRUE(Viewers().empty());

    // A new call starts a new viewer; a caller that closes quits for itself.
    ask(first, '3');
    ASSERT_NE(Viewer(), 0);
    EXPECT_EQ(Shown(Viewer()), "Gamma");
    SendMessage(first, WM_CLOSE, 0, 0);
    system.settle();
    EXPECT_TRUE(Viewers().empty());
    EXPECT_TRUE(system.everyProgramWentWell());
}

TEST_F(HelpSession, QuitWhileADialogOrBoxOfTheViewerIsOpen) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '1');
    ASSERT_NE(viewer, 0);
    press('S');
    ASSERT_NE(FindWindow(nullptr, "Search"), 0);
    ask(caller, 'Q');
    EXPECT_TRUE(Viewers().empty());
    EXPECT_EQ(FindWindow(nullptr, "Search"), 0);

    ask(caller, 'X'); // the contents, with its box
    ASSERT_NE(BoxText("Help"), "(none)");
    ask(caller, 'Q');
    EXPECT_TRUE(Viewers().empty());
    EXPECT_EQ(BoxText("Help"), "(none)");
    EXPECT_TRUE(system.everyProgramWentWell());
}

TEST_F(HelpSession, HelpOnHelpFromF1AndFromWinHelp) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '1');
    ASSERT_NE(viewer, 0);
    press(VK_F1);
    auto viewers = Viewers();
    ASSERT_EQ(viewers.size(), 2u);
    HWND onHelp = viewers[0] == viewer ? viewers[1] : viewers[0];
    EXPECT_EQ(Text(onHelp), "How to Use Help");
    EXPECT_EQ(Shown(onHelp), "How to Use Help");
    ask(caller, 'O');
    EXPECT_EQ(Viewers().size(), 2u) << "the help on help has one viewer too";
}

TEST_F(HelpSession, StartedByHandWithAFileOrWithout) {
    struct Case {
        const char* line;
        const char* caption;
        const char* shown;
    };
    const Case cases[] = {{"C:\\HELP\\TEST.HLP", "Test Help", "Contents"},
                          {"", "How to Use Help", "How to Use Help"}};
    for (const Case& c : cases) {
        std::string error;
        ASSERT_NE(system.start("winhelp", c.line, error), 0) << error;
        system.settle();
        HWND viewer = Viewer();
        ASSERT_NE(viewer, 0) << c.line;
        EXPECT_EQ(Text(viewer), c.caption);
        EXPECT_EQ(Shown(viewer), c.shown);
        pressWith(VK_MENU, VK_F4);
        EXPECT_TRUE(Viewers().empty());
    }
    std::string error;
    ASSERT_NE(system.start("winhelp", "C:\\README.TXT", error), 0) << error;
    system.settle();
    EXPECT_NE(BoxText("Help").find("is not a help file"), std::string::npos);
    press(VK_RETURN);
    EXPECT_TRUE(Viewers().empty());
    EXPECT_TRUE(system.everyProgramWentWell());
}

TEST_F(HelpSession, UserCanCloseTheViewerAndAskAgain) {
    HWND caller = startCaller();
    HWND viewer = askForViewer(caller, '1');
    ASSERT_NE(viewer, 0);
    pressWith(VK_MENU, VK_F4);
    EXPECT_TRUE(Viewers().empty());
    ask(caller, '2');
    ASSERT_NE(Viewer(), 0);
    EXPECT_EQ(Shown(Viewer()), "Beta");
}

} // namespace
