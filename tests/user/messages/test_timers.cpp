// Timers on the virtual clock: WM_TIMER is made when the task retrieves, after posted messages and
// painting, once however far behind; callback timers call their procedure from DispatchMessage.
#include "user/user_fixture.h"

using namespace usertest;

namespace {

std::vector<std::pair<UINT, DWORD>> fired; // id, time

void CALLBACK OnTimer(HWND, UINT, UINT id, DWORD time) {
    fired.push_back({id, time});
}

class Timers : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        fired.clear();
        registerClass("Timed");
        hwnd = CreateWindow("Timed", "t", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    }
    // The WM_TIMER ids retrieved now.
    std::vector<WPARAM> take() {
        std::vector<WPARAM> ids;
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (m.message == WM_TIMER) ids.push_back(m.wParam);
            DispatchMessage(&m);
        }
        return ids;
    }
    HWND hwnd = 0;
};

TEST_F(Timers, FireOnTheVirtualClockOnceHoweverFarBehind) {
    ASSERT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7);
    struct Step {
        DWORD advance;
        std::vector<WPARAM> expected;
    };
    const Step steps[] = {{99, {}}, {1, {7}}, {50, {}}, {50, {7}}, {1000, {7}}, {0, {}}, {100, {7}}};
    for (const Step& s : steps) {
        user.advanceClock(s.advance);
        EXPECT_EQ(take(), s.expected) << "at " << GetTickCount();
    }
    EXPECT_TRUE(KillTimer(hwnd, 7));
    EXPECT_FALSE(KillTimer(hwnd, 7));
    user.advanceClock(500);
    EXPECT_TRUE(take().empty());
}

TEST_F(Timers, ResettingAnIdRestartsItAndTheEarliestComesFirst) {
    SetTimer(hwnd, 1, 300, nullptr);
    SetTimer(hwnd, 2, 100, nullptr);
    user.advanceClock(200);
    SetTimer(hwnd, 2, 200, nullptr); // now due at 400
    user.advanceClock(250);
    EXPECT_EQ(take(), (std::vector<WPARAM>{1, 2}));
}

TEST_F(Timers, PostedMessagesComeBeforeTimers) {
    SetTimer(hwnd, 3, 10, nullptr);
    user.advanceClock(10);
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(static_cast<DWORD>(m.time), 10u);
}

TEST_F(Timers, CallbackTimersRunTheirProcedure) {
    UINT id = SetTimer(0, 0, 50, OnTimer);
    ASSERT_NE(id, 0);
    user.advanceClock(50);
    take();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], (std::pair<UINT, DWORD>{id, 50}));
    UINT other = SetTimer(0, 0, 50, OnTimer);
    EXPECT_NE(other, id) << "each window-less timer has its own id";
    EXPECT_TRUE(KillTimer(0, id));
}

TEST_F(Timers, ATaskWaitingInGetMessageWakesForItsTimer) {
    std::vector<DWORD> times;
    startTask("waiter", [&] {
        HWND own = CreateWindow("Timed", "own", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
        SetTimer(own, 1, 1000, nullptr);
        MSG m;
        while (times.size() < 3 && GetMessage(&m, 0, 0, 0))
            if (m.message == WM_TIMER) times.push_back(GetMessageTime());
        DestroyWindow(own);
        return 0;
    });
    for (int i = 0; i < 3; ++i) {
        user.advanceClock(1000);
        runTasks();
    }
    EXPECT_EQ(times, (std::vector<DWORD>{1000, 2000, 3000}));
}

TEST_F(Timers, TimersGoWithTheirWindow) {
    SetTimer(hwnd, 1, 10, nullptr);
    DestroyWindow(hwnd);
    user.advanceClock(100);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 0) << "no window";
}

} // namespace
