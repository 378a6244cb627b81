// Hooks: chains newest first, system-wide and per task, procedures that run on the task whose message
// they see with the record valid there, a changed MSG copied back, keys discarded, hooks that go away
// while they run, and the WH_CBT and WH_SHELL notices.
#include "user/user_fixture.h"

using namespace usertest;

namespace {

constexpr UINT kPing = WM_USER + 10;

std::vector<std::string> calls;
HHOOK first = 0, second = 0, third = 0;
bool unhookSelf = false;
LRESULT keyAnswer = 0;
std::vector<INT> keyCodes;
UINT lastSeenMessage = 0;
WPARAM lastSeenWParam = 0;

LRESULT CALLBACK Named(const char* name, HHOOK self, INT code, WPARAM wParam, LPARAM lParam) {
    calls.push_back(name);
    if (unhookSelf && self == second) UnhookWindowsHookEx(second);
    return CallNextHookEx(self, code, wParam, lParam);
}
LRESULT CALLBACK First(INT c, WPARAM w, LPARAM l) {
    return Named("first", first, c, w, l);
}
LRESULT CALLBACK Second(INT c, WPARAM w, LPARAM l) {
    return Named("second", second, c, w, l);
}
LRESULT CALLBACK Third(INT c, WPARAM w, LPARAM l) {
    return Named("third", third, c, w, l);
}

// A hook of library 0x77 whose library goes while the hook runs.
LRESULT CALLBACK Unloading(INT code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("library");
    win16::user::User::current().hooks().removeInstance(0x77);
    EXPECT_TRUE(win16::user::User::current().hooks().instanceInUse(0x77)) << "its code must stay";
    return CallNextHookEx(second, code, wParam, lParam);
}

LRESULT CALLBACK ChangeMsg(INT code, WPARAM wParam, LPARAM lParam) {
    FarPtr<MSG> m(static_cast<SEGPTR>(lParam));
    MSG msg = m.read();
    if (msg.message == kPing) {
        msg.wParam = static_cast<WPARAM>(msg.wParam + 100);
        m.write(msg);
    }
    return CallNextHookEx(first, code, wParam, lParam);
}

LRESULT CALLBACK ChangeSent(INT code, WPARAM wParam, LPARAM lParam) {
    FarPtr<CWPSTRUCT> p(static_cast<SEGPTR>(lParam));
    CWPSTRUCT c = p.read();
    if (c.message == kPing) {
        c.wParam = 77;
        p.write(c);
    }
    return CallNextHookEx(first, code, wParam, lParam);
}

LRESULT CALLBACK KeyHook(INT code, WPARAM wParam, LPARAM lParam) {
    keyCodes.push_back(code);
    if (keyAnswer) return keyAnswer;
    return CallNextHookEx(first, code, wParam, lParam);
}

LRESULT CALLBACK SeeingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPing) {
        lastSeenMessage = message;
        lastSeenWParam = wParam;
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Where the MSG a WH_GETMESSAGE hook saw lay, and on which task the hook ran.
WORD recordSelector = 0;
HTASK hookTask = 0;
LRESULT CALLBACK ChangeAndLocate(INT code, WPARAM wParam, LPARAM lParam) {
    recordSelector = SELECTOROF(lParam);
    hookTask = GetCurrentTask();
    return ChangeMsg(code, wParam, lParam);
}

LRESULT CALLBACK MouseHook(INT code, WPARAM wParam, LPARAM lParam) {
    MOUSEHOOKSTRUCT m = FarPtr<MOUSEHOOKSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    calls.push_back(std::to_string(code) + ":" + std::to_string(wParam) + "@" + std::to_string(m.pt.x) + "," +
                    std::to_string(m.pt.y) + " hit " + std::to_string(m.wHitTestCode));
    return wParam == WM_LBUTTONDOWN; // presses are discarded
}

class Hooks : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        calls.clear();
        keyCodes.clear();
        first = second = third = 0;
        unhookSelf = false;
        keyAnswer = 0;
        lastSeenWParam = 0;
        registerClass("Seeing", SeeingProc);
        own = CreateWindow("Seeing", "own", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
    }
    HWND own = 0;
};

TEST_F(Hooks, ChainsRunNewestFirstAndStopWhereAHookStops) {
    first = SetWindowsHookEx(WH_CALLWNDPROC, First, 0, 0);
    second = SetWindowsHookEx(WH_CALLWNDPROC, Second, 0, 0);
    third = SetWindowsHookEx(WH_CALLWNDPROC, Third, 0, 0);
    SendMessage(own, kPing, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));

    calls.clear();
    unhookSelf = true; // second removes itself while it runs and still passes the message on
    SendMessage(own, kPing, 0, 0);
    SendMessage(own, kPing, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first", "third", "first"}));
    EXPECT_FALSE(UnhookWindowsHookEx(second)) << "gone already";
    EXPECT_TRUE(UnhookWindowsHookEx(first));
    EXPECT_FALSE(UnhookWindowsHookEx(first));
    EXPECT_EQ(CallNextHookEx(0x12345678, HC_ACTION, 0, 0), 0);
}

TEST_F(Hooks, ALibraryGoingAwayWhileItsHookRunsIsSafe) {
    first = SetWindowsHookEx(WH_CALLWNDPROC, First, 0, 0);
    second = SetWindowsHookEx(WH_CALLWNDPROC, Unloading, 0x77, 0);
    SendMessage(own, kPing, 0, 0);
    SendMessage(own, kPing, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"library", "first", "first"}));
    EXPECT_FALSE(user.hooks().instanceInUse(0x77));
    EXPECT_FALSE(UnhookWindowsHookEx(second));
}

TEST_F(Hooks, SendHookRunsOnTheReceivingTaskWithItsRecordThere) {
    HWND theirs = 0;
    HTASK t = startTask("other", [&] {
        theirs = CreateWindow("Seeing", "theirs", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0))
            DispatchMessage(&m);
        return 0;
    });
    record();
    SendMessage(theirs, kPing, 5, 6);
    SendMessage(own, kPing, 7, 8);
    stopRecording();
    std::vector<Recorded> pings;
    for (const Recorded& s : recorder.all())
        if (s.message == kPing) pings.push_back(s);
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].hwnd, theirs);
    EXPECT_EQ(pings[0].task, t);
    EXPECT_EQ(pings[0].wParam, 5);
    EXPECT_EQ(pings[0].lParam, 6);
    EXPECT_EQ(pings[1].task, 0);
}

std::vector<std::pair<HWND, WPARAM>> sentFlags; // (window, the hook's wParam) for each kPing
LRESULT CALLBACK SentFlag(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT c = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    if (c.message == kPing) sentFlags.emplace_back(c.hwnd, wParam);
    return CallNextHookEx(first, code, wParam, lParam);
}

TEST_F(Hooks, TheSendHookTellsWhetherTheRunningTaskSentTheMessage) {
    sentFlags.clear();
    HWND theirs = 0;
    startTask("other", [&] {
        theirs = CreateWindow("Seeing", "theirs", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            if (m.message == kPing) SendMessage(theirs, kPing, 0, 0); // a send within the task
            DispatchMessage(&m);
        }
        return 0;
    });
    first = SetWindowsHookEx(WH_CALLWNDPROC, SentFlag, 0, 0);
    SendMessage(own, kPing, 0, 0);    // within the host's own context
    SendMessage(theirs, kPing, 0, 0); // from outside the receiving task
    PostMessage(theirs, kPing, 0, 0);
    runTasks();
    UnhookWindowsHookEx(first);
    ASSERT_EQ(sentFlags.size(), 3u); // the posted ping itself is dispatched, not sent
    EXPECT_EQ(sentFlags[0].first, own);
    EXPECT_NE(sentFlags[0].second, 0);
    EXPECT_EQ(sentFlags[1].first, theirs);
    EXPECT_EQ(sentFlags[1].second, 0);
    EXPECT_EQ(sentFlags[2].first, theirs);
    EXPECT_NE(sentFlags[2].second, 0); // the task's send to its own window
}

TEST_F(Hooks, OnlyTheKindsTheSystemCallsCanBeSet) {
    const struct {
        INT type;
        bool set;
    } cases[] = {
        {WH_MSGFILTER, true},
        {WH_KEYBOARD, true},
        {WH_GETMESSAGE, true},
        {WH_CALLWNDPROC, true},
        {WH_SYSMSGFILTER, true},
        {WH_MOUSE, true},
        {WH_JOURNALRECORD, false},
        {WH_JOURNALPLAYBACK, false},
        {WH_HARDWARE, false},
        {WH_DEBUG, false},
        {WH_CBT, true},
        {WH_SHELL, true},
        {11, false},
        {-2, false},
    };
    for (const auto& c : cases) {
        HHOOK h = SetWindowsHookEx(c.type, First, 0, 0);
        EXPECT_EQ(h != 0, c.set) << c.type;
        if (h) UnhookWindowsHookEx(h);
    }
}

struct Notice {
    INT code;
    WPARAM wParam;
    LPARAM lParam;
    std::string detail; // what the record lParam points to says
};
std::vector<Notice> notices;
INT refusedCode = -1;
LRESULT CALLBACK CbtHook(INT code, WPARAM wParam, LPARAM lParam) {
    std::string detail;
    if (code == HCBT_CREATEWND) {
        CBT_CREATEWND c = FarPtr<CBT_CREATEWND>(static_cast<SEGPTR>(lParam)).read();
        CREATESTRUCT cs = FarPtr<CREATESTRUCT>(c.lpcs).read();
        detail = "cx " + std::to_string(cs.cx) + " after " + std::to_string(c.hwndInsertAfter);
    } else if (code == HCBT_ACTIVATE) {
        CBTACTIVATESTRUCT a = FarPtr<CBTACTIVATESTRUCT>(static_cast<SEGPTR>(lParam)).read();
        detail = "mouse " + std::to_string(a.fMouse) + " from " + std::to_string(a.hWndActive);
    } else if (code == HCBT_SETFOCUS) {
        detail = "from " + std::to_string(GetFocus());
    }
    notices.push_back({code, wParam, lParam, detail});
    if (code == refusedCode) return 1;
    return CallNextHookEx(first, code, wParam, lParam);
}

TEST_F(Hooks, CbtHooksHearEachStepAndMayRefuseIt) {
    ShowWindow(own, SW_SHOWNORMAL);
    HWND other = CreateWindow("Seeing", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 0, 80, 50, 0, 0, 0, 0);
    HWND child = CreateWindow("Seeing", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, own, 1, 0, 0);
    HWND made = 0;
    struct Case {
        const char* what;
        INT code;
        std::function<void()> act;
        std::function<bool()> happened;
        std::function<void(const Notice&)> told; // checks what the hook was told
    };
    const Case cases[] = {
        {"create", HCBT_CREATEWND,
         [&] { made = CreateWindow("Seeing", "new", WS_OVERLAPPED, 0, 0, 170, 140, 0, 0, 0, 0); },
         [&] { return made != 0; }, [](const Notice& n) { EXPECT_EQ(n.detail, "cx 170 after 0"); }},
        {"activate", HCBT_ACTIVATE, [&] { SetActiveWindow(own); }, [&] { return GetActiveWindow() == own; },
         [&](const Notice& n) {
             EXPECT_EQ(n.wParam, own);
             EXPECT_EQ(n.detail, "mouse 0 from " + std::to_string(other));
         }},
        {"focus", HCBT_SETFOCUS, [&] { SetFocus(child); }, [&] { return GetFocus() == child; },
         [&](const Notice& n) {
             EXPECT_EQ(n.wParam, child);
             EXPECT_EQ(n.detail, "from " + std::to_string(LOWORD(n.lParam)));
         }},
        {"minimize", HCBT_MINMAX, [&] { ShowWindow(other, SW_MINIMIZE); },
         [&] { return IsIconic(other) != 0; },
         [&](const Notice& n) {
             EXPECT_EQ(n.wParam, other);
             EXPECT_EQ(LOWORD(n.lParam), SW_MINIMIZE);
         }},
        {"system command", HCBT_SYSCOMMAND, [&] { SendMessage(own, WM_SYSCOMMAND, SC_MAXIMIZE, 0); },
         [&] { return IsZoomed(own) != 0; }, [](const Notice& n) { EXPECT_EQ(n.wParam, SC_MAXIMIZE); }},
        {"destroy", HCBT_DESTROYWND, [&] { DestroyWindow(other); }, [&] { return !IsWindow(other); },
         [&](const Notice& n) { EXPECT_EQ(n.wParam, other); }},
    };
    // Refused first, so that every step still has its window; then each is let through.
    for (bool refuse : {true, false}) {
        SetActiveWindow(other);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (refuse ? ", refused" : ""));
            notices.clear();
            refusedCode = refuse ? c.code : -1;
            first = SetWindowsHookEx(WH_CBT, CbtHook, 0, 0);
            c.act();
            UnhookWindowsHookEx(first);
            EXPECT_EQ(c.happened(), !refuse);
            // The last one: focusing a child of an inactive window first focuses the window itself.
            auto it = std::find_if(notices.rbegin(), notices.rend(),
                                   [&](const Notice& n) { return n.code == c.code; });
            ASSERT_NE(it, notices.rend());
            c.told(*it);
        }
    }
    refusedCode = -1;
}

std::vector<std::pair<INT, HWND>> shellHeard;
LRESULT CALLBACK ShellHook(INT code, WPARAM wParam, LPARAM lParam) {
    if (code == HSHELL_WINDOWDESTROYED) {
        EXPECT_TRUE(IsWindow(wParam)) << "told while it still exists";
    }
    shellHeard.emplace_back(code, wParam);
    return CallNextHookEx(first, code, wParam, lParam);
}

TEST_F(Hooks, TheShellHearsOfTopLevelWindowsWithoutAnOwner) {
    shellHeard.clear();
    first = SetWindowsHookEx(WH_SHELL, ShellHook, 0, 0);
    HWND top = CreateWindow("Seeing", "top", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
    HWND child = CreateWindow("Seeing", "child", WS_CHILD, 0, 0, 10, 10, top, 1, 0, 0);
    HWND owned = CreateWindow("Seeing", "owned", WS_POPUP, 0, 0, 10, 10, top, 0, 0, 0);
    DestroyWindow(child);
    DestroyWindow(owned);
    DestroyWindow(top);
    UnhookWindowsHookEx(first);
    using H = std::pair<INT, HWND>;
    EXPECT_EQ(shellHeard, (std::vector<H>{H{HSHELL_WINDOWCREATED, top}, H{HSHELL_WINDOWDESTROYED, top}}));
}

TEST_F(Hooks, AChangedMessageIsWhatTheWindowGets) {
    first = SetWindowsHookEx(WH_GETMESSAGE, ChangeMsg, 0, 0);
    PostMessage(own, kPing, 1, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, kPing, kPing, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(m.wParam, 101);
    UnhookWindowsHookEx(first);

    first = SetWindowsHookEx(WH_CALLWNDPROC, ChangeSent, 0, 0);
    SendMessage(own, kPing, 1, 0);
    EXPECT_EQ(lastSeenWParam, 77);
}

TEST_F(Hooks, AMessageChangedOnAnotherTaskIsCopiedBackThere) {
    first = SetWindowsHookEx(WH_GETMESSAGE, ChangeAndLocate, 0, 0);
    HWND theirs = 0;
    HTASK t = startTask("other", [&] {
        theirs = CreateWindow("Seeing", "theirs", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0))
            DispatchMessage(&m);
        return 0;
    });
    PostMessage(theirs, kPing, 5, 0);
    runTasks();
    EXPECT_EQ(lastSeenWParam, 105);
    EXPECT_EQ(hookTask, t);
    EXPECT_EQ(recordSelector, kernel.scheduler().find(t)->farStack().selector())
        << "built on the hooked task's stack";
}

TEST_F(Hooks, AMouseHookSeesWhereAndDiscardsWhatItAnswers) {
    SetWindowPos(own, 0, 100, 100, 50, 50, SWP_NOZORDER | SWP_SHOWWINDOW);
    pump();
    first = SetWindowsHookEx(WH_MOUSE, MouseHook, 0, 0);
    user.postMouseMove(120, 130);
    user.postButton(win16::user::MouseButton::Left, true);
    user.postButton(win16::user::MouseButton::Left, false);
    std::vector<UINT> got;
    MSG m;
    while (PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD))
        got.push_back(m.message);
    EXPECT_EQ(got, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "0:513@120,130 hit 1");
}

TEST_F(Hooks, ATaskHookSeesOnlyItsTask) {
    HWND theirs = 0;
    HTASK t = startTask("other", [&] {
        theirs = CreateWindow("Seeing", "theirs", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0))
            DispatchMessage(&m);
        return 0;
    });
    first = SetWindowsHookEx(WH_CALLWNDPROC, First, 0, t);
    SendMessage(own, kPing, 0, 0);
    EXPECT_TRUE(calls.empty());
    SendMessage(theirs, kPing, 0, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(SetWindowsHookEx(WH_CALLWNDPROC, First, 0, 0x7777), 0u) << "no such task";
    EXPECT_EQ(SetWindowsHookEx(42, First, 0, 0), 0u) << "no such hook type";
}

TEST_F(Hooks, HooksGoWithTheTaskThatSetThem) {
    startTask("setter", [] {
        first = SetWindowsHookEx(WH_CALLWNDPROC, First, 0, 0);
        return 0; // ends at once
    });
    runTasks();
    SendMessage(own, kPing, 0, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(UnhookWindowsHookEx(first));
}

TEST_F(Hooks, AHandleNamesOnlyItsHookAfterEveryOtherHandleWasUsed) {
    first = SetWindowsHookEx(WH_CALLWNDPROC, First, 0, 0);
    HHOOK stale = SetWindowsHookEx(WH_GETMESSAGE, Second, 0, 0);
    ASSERT_TRUE(UnhookWindowsHookEx(stale));
    // More hooks than there are handle serials come and go while first stays: none may take its handle.
    // The one that gets the stale handle's serial stays too.
    HHOOK sameSerial = 0;
    for (int i = 0; i < 0x4000 + 16; ++i) {
        HHOOK h = SetWindowsHookEx(WH_CALLWNDPROC, Third, 0, 0);
        ASSERT_NE(h, 0u);
        ASSERT_NE(h, first);
        if (!sameSerial && LOWORD(h) == LOWORD(stale)) {
            sameSerial = h;
            third = h;
            continue;
        }
        ASSERT_TRUE(UnhookWindowsHookEx(h));
    }
    ASSERT_NE(sameSerial, 0u);
    EXPECT_NE(sameSerial, stale);
    EXPECT_EQ(CallNextHookEx(stale, HC_ACTION, 0, 0), 0);
    EXPECT_FALSE(UnhookWindowsHookEx(stale));
    EXPECT_TRUE(calls.empty()) << "a stale handle runs nothing";
    SendMessage(own, kPing, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "first"}));
    EXPECT_TRUE(UnhookWindowsHookEx(sameSerial));
    EXPECT_TRUE(UnhookWindowsHookEx(first));
}

TEST_F(Hooks, AKeyboardHookSeesKeysAndDiscardsThemWhenItAnswersNonzero) {
    ShowWindow(own, SW_SHOWNORMAL);
    ASSERT_EQ(GetFocus(), own);
    first = SetWindowsHookEx(WH_KEYBOARD, KeyHook, 0, 0);
    MSG m;
    user.postKey('A', 0x1E, true);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD));
    ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(keyCodes, (std::vector<INT>{HC_NOREMOVE, HC_ACTION}));

    keyAnswer = 1;
    user.postKey('A', 0x1E, false);
    EXPECT_FALSE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(GetKeyState('A') & 0x8000, 0) << "a discarded key still happened";
}

} // namespace
