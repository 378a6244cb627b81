// A WH_MOUSE or WH_KEYBOARD hook that opens a modal loop (a message box) on a press: the press has left
// the system queue by then, so the loop goes on with the input behind it (the release included), the
// press reaches its window once, and the button or key is up at the end.
#include <algorithm>

#include "desktop_fixture.h"
#include "win16/dialogs.h"

using namespace desktop_test;

namespace {

struct HookRun {
    HHOOK hook = 0;
    WPARAM press = 0; // what the hook answers with a box: WM_LBUTTONDOWN, or a key's code
    int presses = 0;  // HC_ACTION calls for it
    int depth = 0, deepest = 0;
};
HookRun run;

LRESULT CALLBACK BoxOnPress(INT code, WPARAM wParam, LPARAM lParam, bool keyboard) {
    // A key's release has bit 31 of lParam; a mouse hook's lParam is its record.
    bool press = wParam == run.press && (!keyboard || !(lParam & 0x80000000L));
    if (code == HC_ACTION && press) {
        ++run.presses;
        run.deepest = std::max(run.deepest, ++run.depth);
        // A recursion would only end at the stack's end; a few levels show it.
        if (run.depth < 4) MessageBox(0, "Pressed", "Hook", MB_OK);
        --run.depth;
    }
    return CallNextHookEx(run.hook, code, wParam, lParam);
}
LRESULT CALLBACK MouseBox(INT code, WPARAM wParam, LPARAM lParam) {
    return BoxOnPress(code, wParam, lParam, false);
}
LRESULT CALLBACK KeyBox(INT code, WPARAM wParam, LPARAM lParam) {
    return BoxOnPress(code, wParam, lParam, true);
}

TEST_F(DesktopTest, AHookThatOpensAMessageBoxSeesThePressOnce) {
    struct Case {
        const char* what;
        INT type;
        HOOKPROC proc;
        WPARAM press;
        UINT down, up; // the messages the window gets
        BYTE vk;       // whose state ends up
    } cases[] = {
        {"mouse", WH_MOUSE, MouseBox, WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP, VK_LBUTTON},
        {"keyboard", WH_KEYBOARD, KeyBox, 'A', WM_KEYDOWN, WM_KEYUP, 'A'},
    };
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    ASSERT_EQ(GetFocus(), hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run = HookRun{};
        run.press = c.press;
        run.hook = SetWindowsHookEx(c.type, c.proc, 0, 0);
        ASSERT_NE(run.hook, 0u);
        recorder.clear(MessageKind::Received);
        if (c.type == WH_MOUSE) {
            system.user().postMouseMove(180, 140);
            system.user().postButton(win16::user::MouseButton::Left, true);
            system.user().postButton(win16::user::MouseButton::Left, false);
        } else {
            system.user().postKey('A', 0x1E, true);
            system.user().postKey('A', 0x1E, false);
        }
        // The box's own loop takes these and closes it.
        system.user().postKey(VK_RETURN, 0x1C, true);
        system.user().postKey(VK_RETURN, 0x1C, false);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
            DispatchMessage(&msg);
        UnhookWindowsHookEx(run.hook);

        EXPECT_EQ(run.presses, 1);
        EXPECT_EQ(run.deepest, 1);
        const auto& got = received();
        EXPECT_EQ(std::count(got.begin(), got.end(), c.down), 1);
        EXPECT_EQ(std::count(got.begin(), got.end(), c.up), 1) << "the release went on in the box's loop";
        EXPECT_GE(GetKeyState(c.vk), 0) << "the release came last, and it is up";
        EXPECT_EQ(FindWindow("#32770", nullptr), 0) << "the box closed";
        EXPECT_TRUE(IsWindow(hwnd));
    }
}

} // namespace
