// Message boxes in programs that run as tasks: one started by a program with no window, and the
// "Application Error" box of a program that faults, both answered with real keys.
#include "ui_fixture.h"

using namespace uitest;

namespace {

class TaskBoxes : public UiTest {
  protected:
    HWND waitForWindow(const char* title) {
        for (int i = 0; i < 20; ++i) {
            system.settle();
            if (HWND h = FindWindow(nullptr, title)) return h;
        }
        return 0;
    }
    void press(BYTE vk) {
        postKey(vk);
        system.settle();
    }
};

TEST_F(TaskBoxes, ProgramWithNoWindowGetsTheAnswer) {
    struct Case {
        BYTE key;
        const char* how;
    };
    const Case cases[] = {{'N', "exit code 7"}, {VK_RETURN, "exit code 6"}};
    for (const Case& c : cases) {
        std::string error;
        ASSERT_NE(system.start("dlgnowin", "", error), 0) << error;
        HWND box = waitForWindow("No Window");
        ASSERT_NE(box, 0);
        EXPECT_EQ(GetWindowTask(box), system.programs().back().task);
        press(c.key);
        EXPECT_TRUE(system.programs().back().ended);
        EXPECT_EQ(system.programs().back().how, c.how);
    }
}

TEST_F(TaskBoxes, FaultShowsApplicationErrorUntilAnswered) {
    std::string error;
    ASSERT_NE(system.start("dlgfault", "", error), 0) << error;
    HWND box = waitForWindow("Application Error");
    ASSERT_NE(box, 0);
    EXPECT_FALSE(system.programs().back().ended); // the task waits on the box
    press(VK_RETURN);
    EXPECT_TRUE(system.programs().back().ended);
    EXPECT_EQ(system.programs().back().how, "ended by a general protection fault");
    EXPECT_FALSE(IsWindow(box));
}

} // namespace
