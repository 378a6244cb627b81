// TAPHOOK in a headless system with real programs: TAPPROG watches through the library and receives
// what its hooks forward, TAPTARGET is watched. Messages are posted and sent to real windows, so the
// hook procedures run in the watched program's task and the forwarding crosses tasks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "tap_events.h"
#include "taphook.h"
#include "user/windows/user_layer.h"

namespace {

struct Captured {
    HWND self; // the receiver's main window as its code's data hold it
    HWND to;   // the window that received UM_CAPTURED
    WPARAM kind;
    HWND hwnd;
    WPARAM seq; // the probe's wParam
    bool operator==(const Captured&) const = default;
};

std::map<std::string, std::vector<HWND>> windows;
std::vector<Captured> captured;

} // namespace

extern "C" WIN16_VISIBLE void taphook_test_window(const char* role, HWND hwnd) {
    windows[role].push_back(hwnd);
}

extern "C" WIN16_VISIBLE void taphook_test_captured(HWND self, HWND to, WPARAM kind, HWND hwnd, UINT message,
                                                    WPARAM wParam) {
    if (message == TP_PROBE) captured.push_back({self, to, kind, hwnd, wParam});
}

namespace {

using HookProcType = LRESULT (*)(INT, WPARAM, LPARAM);
using InstallProc = INT (*)(HWND, HWND);
using DeinstallProc = INT (*)();

class TapHook : public ::testing::Test {
  protected:
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    std::vector<std::string> reports;

    TapHook() {
        windows.clear();
        captured.clear();
        kernel.modules().loader().setSearchPath({TEST_MODULE_DIR, SYSTEM_MODULE_DIR});
        kernel.scheduler().setReporter([this](const char* caption, const char* text) {
            reports.push_back(std::string(caption) + "|" + text);
        });
    }
    ~TapHook() override { kernel.modules().shutdown(); }

    HINSTANCE start(const char* program) {
        HINSTANCE instance = WinExec(program, SW_SHOWNORMAL);
        EXPECT_GE(instance, 32) << program;
        run();
        return instance;
    }
    void run() { kernel.scheduler().runUntilIdle(); }
    HWND window(const char* role, std::size_t index = 0) {
        auto& list = windows[role];
        EXPECT_LT(index, list.size()) << role;
        return index < list.size() ? list[index] : 0;
    }
    HWND receiver(std::size_t index = 0) { return window("main", index); }

    // Orders to the receiver program, which calls the library from its own task.
    void watch(HWND hwnd, std::size_t instance = 0) {
        EXPECT_EQ(SendMessage(receiver(instance), TP_INSTALL, hwnd, 0), 0);
    }
    void stop(std::size_t instance = 0) { EXPECT_EQ(SendMessage(receiver(instance), TP_DEINSTALL, 0, 0), 1); }

    // One retrieved and one sent probe to hwnd; what arrived for each.
    std::vector<Captured> probe(HWND hwnd) {
        captured.clear();
        PostMessage(hwnd, TP_PROBE, 1, 0);
        run();
        SendMessage(hwnd, TP_PROBE, 2, 0);
        run();
        return captured;
    }

    bool hooksLeft() { return user.hooks().any(WH_GETMESSAGE, 0) || user.hooks().any(WH_CALLWNDPROC, 0); }
};

// Which probes a window's messages produce: posted (retrieved, wParam 0) and sent (wParam 1).
struct Expect {
    const char* role;
    bool retrieved;
    bool sent;
};

struct Scenario {
    const char* name;
    std::vector<const char*> watched; // roles given to INSTALLHOOK in order; "all" is window 0
    std::vector<Expect> expect;
};

class Scenarios : public TapHook, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Scenarios, ForwardOnlyTheWatchedWindowsMessagesOnceEach) {
    start("TAPPROG");
    start("TAPTARGET");
    for (const char* role : GetParam().watched)
        watch(std::string(role) == "all" ? 0 : window(role));
    for (const Expect& e : GetParam().expect) {
        SCOPED_TRACE(e.role);
        HWND hwnd = window(e.role);
        std::vector<Captured> expected;
        if (e.retrieved) expected.push_back({receiver(), receiver(), 0, hwnd, 1});
        if (e.sent) expected.push_back({receiver(), receiver(), 1, hwnd, 2});
        EXPECT_EQ(probe(hwnd), expected);
    }
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Watching, Scenarios,
    ::testing::Values(
        Scenario{"OneWindowNotItsChildren",
                 {"target"},
                 {{"target", true, true}, {"slot", false, false}, {"popup", false, false}}},
        Scenario{"ADuplicateIsNotAddedTwice", {"target", "target"}, {{"target", true, true}}},
        Scenario{"AllWindowsTwiceInstallsOnce",
                 {"all", "all"},
                 {{"target", true, true},
                  {"slot", true, true},
                  {"popup", true, true},
                  {"leaf", true, true}, // the exclusion reaches one level only
                  {"main", false, false},
                  {"log", false, false},
                  {"owned", false, false}}},
        // Retrieved messages follow WatchAll, sent ones the table, whichever came first.
        Scenario{
            "TableThenAll",
            {"slot", "all"},
            {{"slot", true, true}, {"target", true, false}, {"leaf", true, false}, {"main", false, false}}},
        Scenario{
            "AllThenTable",
            {"all", "slot"},
            {{"slot", true, true}, {"target", true, false}, {"popup", true, false}, {"log", false, false}}},
        // The receiver's own windows are refused: nothing is watched, so nothing at all is forwarded.
        Scenario{"TheReceiversOwnWindowsAreRefused",
                 {"main", "log", "owned"},
                 {{"main", false, false}, {"log", false, false}, {"target", false, false}}},
        Scenario{"TheReceiverRefusedBesideAWatchedWindow",
                 {"main", "target", "log"},
                 {{"target", true, true}, {"main", false, false}, {"log", false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapHook, ATableFullIgnoresTheTwentyFirstWindow) {
    start("TAPPROG");
    start("TAPTARGET");
    ASSERT_EQ(windows["slot"].size(), 21u);
    for (HWND slot : windows["slot"])
        watch(slot);
    EXPECT_EQ(probe(window("slot", 19)).size(), 2u) << "the twentieth has the last slot";
    EXPECT_TRUE(probe(window("slot", 20)).empty());
    EXPECT_TRUE(probe(window("slot", 0)).size() == 2u);
}

TEST_F(TapHook, MessagesForATaskRatherThanAWindowComeOnlyWithAllWindows) {
    start("TAPPROG");
    start("TAPTARGET");
    HTASK target = GetWindowTask(window("target"));
    watch(window("target"));
    PostAppMessage(target, TP_PROBE, 7, 0);
    run();
    EXPECT_TRUE(captured.empty());
    watch(0);
    PostAppMessage(target, TP_PROBE, 8, 0);
    run();
    EXPECT_EQ(captured, (std::vector<Captured>{{receiver(), receiver(), 0, 0, 8}}));
}

TEST_F(TapHook, InstallDeinstallInstallResumesAndDeinstallLeavesNoHook) {
    start("TAPPROG");
    start("TAPTARGET");
    stop(); // nothing installed yet: nothing changes
    EXPECT_FALSE(hooksLeft());
    watch(window("target"));
    EXPECT_TRUE(hooksLeft());
    EXPECT_EQ(probe(window("target")).size(), 2u);
    stop();
    EXPECT_FALSE(hooksLeft());
    EXPECT_TRUE(probe(window("target")).empty());
    watch(0); // the table was forgotten: all windows, not the target alone
    EXPECT_EQ(probe(window("slot")).size(), 2u);
    stop();
    watch(window("slot"));
    EXPECT_EQ(probe(window("slot")).size(), 2u);
    EXPECT_TRUE(probe(window("target")).empty());
}

// The next hook's answer comes back unchanged, whether or not the message was forwarded; a negative
// code is passed on without the record being looked at.
LRESULT CALLBACK Answering(INT code, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    return code < 0 ? 0x1000 + wParam : 0x2000 + wParam;
}

TEST_F(TapHook, TheNextHooksResultIsReturnedAndNegativeCodesPassUnread) {
    start("TAPPROG");
    start("TAPTARGET");
    HHOOK get = SetWindowsHookEx(WH_GETMESSAGE, Answering, 0, 0);
    HHOOK call = SetWindowsHookEx(WH_CALLWNDPROC, Answering, 0, 0);
    watch(window("target"));
    HINSTANCE library = GetModuleHandle("TAPHOOK");
    auto msgFunc = reinterpret_cast<HookProcType>(GetProcAddress(library, "MSGSCOPEMSGFUNC"));
    auto callFunc = reinterpret_cast<HookProcType>(GetProcAddress(library, "MSGSCOPECALLFUNC"));
    ASSERT_NE(msgFunc, nullptr);
    ASSERT_NE(callFunc, nullptr);

    const LPARAM unreadable = static_cast<LPARAM>(MAKELONG(0, 0xFFF7));
    captured.clear();
    EXPECT_EQ(msgFunc(-1, 3, unreadable), 0x1003);
    EXPECT_EQ(callFunc(-2, 4, unreadable), 0x1004);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 32);
    FarPtr<MSG> msg(static_cast<SEGPTR>(DWORD(GlobalLock(block))));
    msg.write(MSG{window("target"), TP_PROBE, 5, 0, 0, {0, 0}});
    FarPtr<CWPSTRUCT> cwp(static_cast<SEGPTR>(DWORD(msg) + 20));
    cwp.write(CWPSTRUCT{0, 6, TP_PROBE, window("target")});
    EXPECT_EQ(msgFunc(HC_ACTION, 0, static_cast<LPARAM>(DWORD(msg))), 0x2000);
    EXPECT_EQ(callFunc(HC_ACTION, 0, static_cast<LPARAM>(DWORD(cwp))), 0x2000);
    EXPECT_EQ(captured, (std::vector<Captured>{{receiver(), receiver(), 0, window("target"), 5},
                                               {receiver(), receiver(), 1, window("target"), 6}}));
    GlobalUnlock(block);
    GlobalFree(block);
    UnhookWindowsHookEx(get);
    UnhookWindowsHookEx(call);
}

// Two instances of one program: each has its own globals (its own main window, its own count), also in
// the window procedure of the class the first registered; both see one library and so one receiver.
TEST_F(TapHook, TwoInstancesHaveTheirOwnDataAndShareTheFirstReceiver) {
    HINSTANCE first = start("TAPPROG");
    HINSTANCE second = start("TAPPROG");
    ASSERT_NE(first, second);
    start("TAPTARGET");
    ASSERT_EQ(windows["main"].size(), 2u);
    EXPECT_EQ(SendMessage(receiver(0), TP_WHO, 0, 0), receiver(0));
    EXPECT_EQ(SendMessage(receiver(1), TP_WHO, 0, 0), receiver(1));

    watch(window("target"), 0);
    watch(window("slot"), 1); // its receiver is ignored
    Captured atFirst{receiver(0), receiver(0), 1, window("slot"), 2};
    EXPECT_EQ(probe(window("slot")).back(), atFirst);
    stop(1);
    watch(window("slot"), 1); // also after DEINSTALLHOOK
    EXPECT_EQ(probe(window("slot")).back(), atFirst);
    EXPECT_EQ(SendMessage(receiver(0), TP_COUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(receiver(1), TP_COUNT, 0, 0), 0);

    // The first ends; the second goes on with its own data, and a third starts afresh.
    PostMessage(receiver(0), WM_CLOSE, 0, 0);
    run();
    EXPECT_EQ(kernel.modules().instance(first), nullptr);
    EXPECT_EQ(SendMessage(receiver(1), TP_WHO, 0, 0), receiver(1));
    start("TAPPROG");
    ASSERT_EQ(windows["main"].size(), 3u);
    EXPECT_EQ(SendMessage(receiver(2), TP_WHO, 0, 0), receiver(2));
    EXPECT_EQ(SendMessage(receiver(2), TP_COUNT, 0, 0), 0);
    EXPECT_TRUE(reports.empty());
}

// A hook of the second instance's own code ends that instance while the hook runs in another task:
// the instance's copy stays mapped until the hook has returned.
TEST_F(TapHook, AnInstanceEndingWhileItsHookRunsElsewhereKeepsItsCodeTillTheHookReturns) {
    start("TAPPROG");
    HINSTANCE second = start("TAPPROG");
    start("TAPTARGET");
    ASSERT_EQ(SendMessage(receiver(1), TP_HOOK, 0, 0), 1);
    SendMessage(window("target"), TP_PROBE, TP_QUIT_PROBE, 0);
    run();
    EXPECT_EQ(kernel.modules().instance(second), nullptr);
    EXPECT_FALSE(IsWindow(receiver(1)));
    SendMessage(window("target"), TP_PROBE, TP_QUIT_PROBE, 0); // the hook went with its task
    EXPECT_EQ(SendMessage(receiver(0), TP_WHO, 0, 0), receiver(0));
    EXPECT_TRUE(reports.empty());
}

// Loaded again after its last use, the library starts from zero: a new first receiver.
TEST_F(TapHook, ReloadedLibraryStartsWithNoReceiverAndUnloadingLeavesNoHook) {
    start("TAPTARGET");
    for (HWND receiverWindow : {window("slot", 0), window("other")}) {
        HINSTANCE library = LoadLibrary("TAPHOOK");
        ASSERT_GE(library, 32);
        auto install = reinterpret_cast<InstallProc>(GetProcAddress(library, "INSTALLHOOK"));
        ASSERT_NE(install, nullptr);
        EXPECT_EQ(install(window("target"), receiverWindow), 0);
        EXPECT_EQ(probe(window("target")),
                  (std::vector<Captured>{{0, receiverWindow, 0, window("target"), 1},
                                         {0, receiverWindow, 1, window("target"), 2}}));
        FreeLibrary(library); // without DEINSTALLHOOK
        EXPECT_FALSE(hooksLeft());
        EXPECT_TRUE(probe(window("target")).empty());
    }
}

TEST_F(TapHook, ALibrarysHookGoesWithItsCodeWhateverInstanceItNamed) {
    HINSTANCE library = LoadLibrary("TAPSTRAY");
    ASSERT_GE(library, 32);
    auto stray = reinterpret_cast<void (*)()>(GetProcAddress(library, "STRAYHOOK"));
    ASSERT_NE(stray, nullptr);
    stray();
    EXPECT_TRUE(hooksLeft());
    FreeLibrary(library);
    EXPECT_FALSE(hooksLeft());
}

} // namespace
