// SendMessage across tasks: the receiver runs the window procedure on its own task, sends nest both
// ways, a waiting sender serves what is sent to it, and neither side's end leaves the other hanging.
#include "user/user_fixture.h"

using namespace usertest;

namespace {

constexpr UINT kAsk = WM_USER + 1;   // wParam: how deep to nest
constexpr UINT kEarly = WM_USER + 2; // replies early, then goes on
constexpr UINT kDie = WM_USER + 3;   // the receiving task ends while serving
constexpr UINT kInSend = WM_USER + 4;
constexpr UINT kHold = WM_USER + 5;
constexpr UINT kFault =
    WM_USER + 6; // reads far memory that is not there // the receiver waits inside the procedure until woken

HWND windowA, windowB;
std::vector<std::string> events;

HWND Other(HWND h) {
    return h == windowA ? windowB : windowA;
}
const char* NameOf(HWND h) {
    return h == windowA ? "A" : "B";
}

LRESULT CALLBACK NestingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kAsk: {
        events.push_back(std::string(NameOf(hwnd)) + " in task " +
                         (GetCurrentTask() == GetWindowTask(hwnd) ? "own" : "wrong"));
        // Each level asks the other window back until the depth runs out.
        LRESULT below = wParam ? SendMessage(Other(hwnd), kAsk, static_cast<WPARAM>(wParam - 1), 0) : 0;
        return below * 10 + (hwnd == windowA ? 1 : 2);
    }
    case kEarly:
        ReplyMessage(42);
        events.push_back("after reply");
        return 7; // too late: the sender already has 42
    case kDie: win16::kernel::Kernel::current().scheduler().terminate(GetCurrentTask()); return 5;
    case kInSend: return InSendMessage();
    case kFault: return FarPtr<BYTE>(MAKELP(0xFFF0, 0x10)).read();
    case kHold:
        events.push_back("holding");
        win16::kernel::Kernel::current().scheduler().sleep();
        events.push_back("released");
        return 9;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WindowTask(HWND* out, const char* title) {
    *out = CreateWindow("Nesting", title, WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

class CrossTask : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        events.clear();
        registerClass("Nesting", NestingProc);
        taskA = startTask("A", [] { return WindowTask(&windowA, "A"); });
        taskB = startTask("B", [] { return WindowTask(&windowB, "B"); });
        ASSERT_TRUE(IsWindow(windowA) && IsWindow(windowB));
    }
    HTASK taskA = 0, taskB = 0;
};

TEST_F(CrossTask, NestedSendsRunOnTheOwningTaskBothWays) {
    struct Case {
        WPARAM depth;
        LRESULT expected; // digits of the windows that answered, innermost first
    };
    for (Case c : {Case{0, 1}, Case{1, 21}, Case{2, 121}, Case{5, 212121}}) {
        events.clear();
        LRESULT r = 0;
        startTask("sender", [&] {
            r = SendMessage(windowA, kAsk, c.depth, 0);
            return 0;
        });
        runTasks();
        EXPECT_EQ(r, c.expected) << "depth " << c.depth;
        ASSERT_EQ(events.size(), c.depth + 1);
        for (auto& e : events)
            EXPECT_EQ(e.substr(1), " in task own");
    }
}

TEST_F(CrossTask, TheHostSendsToATaskAndAWindowSendsBackToTheOther) {
    EXPECT_EQ(SendMessage(windowB, kAsk, 1, 0), 12);
    EXPECT_EQ(SendMessage(windowA, kInSend, 0, 0), TRUE);
    // Within one task there is no send from another task.
    LRESULT same = -1;
    startTask("self", [&] {
        HWND own = CreateWindow("Nesting", "own", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, 0);
        same = SendMessage(own, kInSend, 0, 0);
        return 0;
    });
    EXPECT_EQ(same, FALSE);
}

TEST_F(CrossTask, ReplyMessageLetsTheSenderGoOnFirst) {
    LRESULT r = 0;
    startTask("sender", [&] {
        r = SendMessage(windowA, kEarly, 0, 0);
        events.push_back("sender has " + std::to_string(r));
        return 0;
    });
    runTasks();
    EXPECT_EQ(r, 42);
    EXPECT_EQ(events, (std::vector<std::string>{"sender has 42", "after reply"}));
}

TEST_F(CrossTask, AReceiverThatEndsWhileServingAnswersZero) {
    LRESULT r = -1;
    startTask("sender", [&] {
        r = SendMessage(windowA, kDie, 0, 0);
        return 0;
    });
    runTasks();
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(IsWindow(windowA)) << "a task's windows go with it";
    EXPECT_EQ(SendMessage(windowB, kAsk, 0, 0), 2) << "the others go on";
}

TEST_F(CrossTask, AReceiverThatFaultsIsEndedAndTheSenderGetsZero) {
    LRESULT r = -1;
    startTask("sender", [&] {
        r = SendMessage(windowB, kFault, 0, 0);
        return 0;
    });
    runTasks();
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(kernel.scheduler().isTask(taskB));
    EXPECT_FALSE(IsWindow(windowB));
    EXPECT_EQ(SendMessage(windowA, kAsk, 0, 0), 1);
}

TEST_F(CrossTask, ASenderThatEndsLeavesTheReceiverSound) {
    HTASK sender = startTask("sender", [&] {
        SendMessage(windowA, kHold, 0, 0);
        events.push_back("sender went on");
        return 0;
    });
    ASSERT_EQ(events, std::vector<std::string>{"holding"});
    kernel.scheduler().terminate(sender);
    kernel.scheduler().wake(taskA);
    runTasks();
    EXPECT_EQ(events, (std::vector<std::string>{"holding", "released"}));
    EXPECT_EQ(SendMessage(windowA, kAsk, 0, 0), 1);
}

TEST_F(CrossTask, BadHandlesAnswerZero) {
    for (HWND bad : {HWND(0), HWND(1), HWND(0x2001), HWND(0x7FFC), HWND(0xFFFE)}) {
        EXPECT_EQ(SendMessage(bad, kAsk, 0, 0), 0);
        EXPECT_FALSE(PostMessage(bad == 0 ? HWND(3) : bad, kAsk, 0, 0));
    }
    EXPECT_FALSE(PostAppMessage(0x4321, kAsk, 0, 0));
}

} // namespace
