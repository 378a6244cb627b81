// A WH_MOUSE hook that opens a modal loop (a message box) on a press: the press has left the system
// queue by then, so the loop goes on with the input behind it and the press reaches its window once.
#include <algorithm>

#include "desktop_fixture.h"
#include "win16/dialogs.h"

using namespace desktop_test;

namespace {

struct HookRun {
    HHOOK hook = 0;
    int presses = 0; // HC_ACTION calls for WM_LBUTTONDOWN
    int depth = 0, deepest = 0;
};
HookRun run;

LRESULT CALLBACK BoxOnPress(INT code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_LBUTTONDOWN) {
        ++run.presses;
        run.deepest = std::max(run.deepest, ++run.depth);
        // A recursion would only end at the stack's end; a few levels show it.
        if (run.depth < 4) MessageBox(0, "Pressed", "Hook", MB_OK);
        --run.depth;
    }
    return CallNextHookEx(run.hook, code, wParam, lParam);
}

TEST_F(DesktopTest, AMouseHookThatOpensAMessageBoxSeesThePressOnce) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    run = HookRun{};
    run.hook = SetWindowsHookEx(WH_MOUSE, BoxOnPress, 0, 0);
    ASSERT_NE(run.hook, 0u);
    TheJournal().messages.clear();
    system.user().postMouseMove(180, 140);
    system.user().postButton(win16::user::MouseButton::Left, true);
    system.user().postButton(win16::user::MouseButton::Left, false);
    // The box's own loop takes these and closes it.
    system.user().postKey(VK_RETURN, 0x1C, true);
    system.user().postKey(VK_RETURN, 0x1C, false);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
        DispatchMessage(&msg);
    UnhookWindowsHookEx(run.hook);

    EXPECT_EQ(run.presses, 1);
    EXPECT_EQ(run.deepest, 1);
    auto count = [](UINT message) {
        const auto& m = TheJournal().messages;
        return std::count(m.begin(), m.end(), message);
    };
    EXPECT_EQ(count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(count(WM_LBUTTONUP), 1) << "the release went on in the box's loop";
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the release came last, and the button is up";
    EXPECT_EQ(FindWindow("#32770", nullptr), 0) << "the box closed";
    EXPECT_TRUE(IsWindow(hwnd));
}

} // namespace
