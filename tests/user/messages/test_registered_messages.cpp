// RegisterWindowMessage: one number per name whatever its letter case, the same in every task, from
// 0xC000 up, and 0 for what cannot be registered or once the range is used up.
#include <string>

#include "user/messages/registered_messages.h"
#include "user/user_fixture.h"

using namespace usertest;

namespace {

using win16::user::RegisteredMessages;

class RegisteredMessage : public UserTest {};

TEST_F(RegisteredMessage, OneNumberPerNameInAnyLetterCase) {
    const UINT help = RegisterWindowMessage("commdlg_help");
    EXPECT_GE(help, 0xC000);
    struct Case {
        const char* name;
        bool sameAsHelp;
    };
    const Case cases[] = {
        {"commdlg_help", true},   {"COMMDLG_HELP", true}, {"CommDlg_Help", true},
        {"commdlg_help ", false}, {"commdlg_hel", false}, {"commdlg-help", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UINT n = RegisterWindowMessage(c.name);
        EXPECT_GE(n, 0xC000);
        EXPECT_EQ(n == help, c.sameAsHelp);
        EXPECT_EQ(RegisterWindowMessage(c.name), n) << "registering again";
    }
    // Letters of the ANSI set beyond ASCII fold too; the signs among them do not.
    EXPECT_EQ(RegisterWindowMessage("\xC4nderung"), RegisterWindowMessage("\xE4NDERUNG"));
    EXPECT_NE(RegisterWindowMessage("a\xD7"), RegisterWindowMessage("a\xF7"));
    // The first spelling is the one kept.
    EXPECT_EQ(user.registeredMessages().nameOf(help), "commdlg_help");
    EXPECT_EQ(user.registeredMessages().nameOf(WM_USER), std::nullopt);
}

TEST_F(RegisteredMessage, WhatCannotBeRegisteredIsZero) {
    const std::string longest(RegisteredMessages::kMaxName, 'x');
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage((longest + "x").c_str()), 0);
    EXPECT_GE(RegisterWindowMessage(longest.c_str()), 0xC000);
}

TEST_F(RegisteredMessage, TheRangeEndsAtFFFF) {
    UINT first = 0, last = 0;
    for (UINT i = 0; i <= RegisteredMessages::kLast - RegisteredMessages::kFirst; ++i) {
        last = RegisterWindowMessage(("name " + std::to_string(i)).c_str());
        if (i == 0) first = last;
        ASSERT_EQ(last, first + i);
    }
    EXPECT_EQ(first, 0xC000);
    EXPECT_EQ(last, 0xFFFF);
    EXPECT_EQ(RegisterWindowMessage("one more"), 0);
    EXPECT_EQ(RegisterWindowMessage("NAME 0"), 0xC000) << "names given out keep their numbers";
}

// The numbers are global atoms, as on Windows 3.1, that no delete takes away.
TEST_F(RegisteredMessage, SharesTheGlobalAtomTableAndKeepsItsNames) {
    const ATOM added = GlobalAddAtom("WM_DDE_NOTICE");
    EXPECT_EQ(RegisterWindowMessage("wm_dde_notice"), added);
    const UINT later = RegisterWindowMessage("Later");
    EXPECT_EQ(GlobalFindAtom("LATER"), later);
    for (int i = 0; i < 3; ++i) {
        GlobalDeleteAtom(added);
        GlobalDeleteAtom(static_cast<ATOM>(later));
    }
    EXPECT_EQ(GlobalFindAtom("WM_DDE_NOTICE"), added);
    EXPECT_EQ(RegisterWindowMessage("Later"), later);
    EXPECT_EQ(RegisterWindowMessage("#1234"), 0) << "an integer atom is no registered number";
}

// Two programs that know only the name: the one that posts and the one whose window answers.
UINT notice = 0;
UINT heardAs = 0;
LRESULT CALLBACK ListeningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) notice = RegisterWindowMessage("Msgscope_Notice");
    if (notice && message == notice) {
        heardAs = message;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(RegisteredMessage, TheSameInEveryTask) {
    registerClass("Listening", ListeningProc);
    HWND listener = 0;
    startTask("listener", [&] {
        listener = CreateWindow("Listening", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0))
            DispatchMessage(&m);
        return 0;
    });
    ASSERT_TRUE(IsWindow(listener));
    UINT posted = 0;
    startTask("poster", [&] {
        posted = RegisterWindowMessage("MSGSCOPE_NOTICE");
        PostMessage(listener, posted, 0, 0);
        return 0;
    });
    runTasks();
    EXPECT_GE(posted, 0xC000);
    EXPECT_EQ(heardAs, posted);
}

} // namespace
