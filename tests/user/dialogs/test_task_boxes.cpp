// Message boxes in programs that run as tasks: one started by a program with no window, and the
// "Application Error" box of a program that faults, both answered with real keys; and how often the
// modal loops of a task tell their owner WM_ENTERIDLE.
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

TEST_F(TaskBoxes, ModalLoopsTellTheOwnerOnceEachTimeTheQueueRunsDry) {
    for (bool menu : {false, true}) {
        const char* name = menu ? "menu" : "message box";
        record();
        HWND idler = 0;
        system.kernel().scheduler().createTask(win16::kernel::TaskSpec{"IDLER"}, [&idler, menu] {
            HMENU bar = 0;
            if (menu) {
                HMENU file = CreatePopupMenu();
                AppendMenu(file, MF_STRING, 1, "&Open");
                bar = CreateMenu();
                AppendMenu(bar, MF_POPUP, file, "&File");
            }
            idler = CreateWindow("UiOwner", "Idler", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, 0,
                                 bar, 0, 0);
            if (menu)
                SendMessage(idler, WM_SYSCOMMAND, SC_KEYMENU, 'f');
            else
                MessageBox(idler, "Waiting", "Idler", MB_OK);
            DestroyWindow(idler);
            return 0;
        });
        system.settle();
        ASSERT_NE(idler, 0) << name;
        EXPECT_EQ(recorder.of(WM_ENTERIDLE, idler).size(), 1u) << name;
        // A message sent from outside is served without the loop retrieving anything: still one idle.
        SendMessage(idler, WM_NULL, 0, 0);
        system.settle();
        EXPECT_EQ(recorder.of(WM_ENTERIDLE, idler).size(), 1u) << name;
        // A key is retrieved; once it is handled the queue is dry again.
        press(VK_DOWN);
        EXPECT_EQ(recorder.of(WM_ENTERIDLE, idler).size(), 2u) << name;
        press(VK_ESCAPE);
        press(VK_ESCAPE);
        EXPECT_FALSE(IsWindow(idler)) << name;
        stopRecording();
    }
}

} // namespace
