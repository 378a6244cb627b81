// Activation moving from one program to another: both programs hear WM_ACTIVATEAPP naming the other's
// task, every message reaches its window on the window's own task, and the hook sees it there.
#include "../user/user_fixture.h"

using namespace usertest;

namespace {

HWND first, second;

int Program(HWND* out, const char* title, INT x) {
    *out = CreateWindow("AppWindow", title, WS_OVERLAPPEDWINDOW, x, 10, 200, 150, 0, 0, 0, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

class AcrossTasks : public UserTest {};

TEST_F(AcrossTasks, ActivationTellsBothProgramsOnTheirOwnTasks) {
    registerClass("AppWindow");
    HTASK t1 = startTask("ONE", [] { return Program(&first, "one", 10); });
    HTASK t2 = startTask("TWO", [] { return Program(&second, "two", 300); });
    ShowWindow(first, SW_SHOWNORMAL);
    ShowWindow(second, SW_SHOWNOACTIVATE);
    ASSERT_EQ(GetActiveWindow(), first);
    record();
    SetActiveWindow(second);
    stopRecording();

    struct Step {
        HWND* window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam; // -1: not checked
    };
    const Step expected[] = {
        {&first, WM_NCACTIVATE, FALSE, -1},
        {&first, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(second, 0)},
        {&first, WM_ACTIVATEAPP, FALSE, MAKELPARAM(t2, 0)},
        {&second, WM_ACTIVATEAPP, TRUE, MAKELPARAM(t1, 0)},
        {&second, WM_NCACTIVATE, TRUE, -1},
        {&second, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(first, 0)},
        {&first, WM_KILLFOCUS, second, -1},
        {&second, WM_SETFOCUS, first, -1},
    };
    std::vector<Recorded> got;
    for (const Recorded& s : recorder.all())
        if (s.kind == MessageKind::Sent && (s.hwnd == first || s.hwnd == second) &&
            s.message != WM_WINDOWPOSCHANGING && s.message != WM_WINDOWPOSCHANGED &&
            s.message != WM_NCPAINT && s.message != WM_ERASEBKGND)
            got.push_back(s);
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Step& e = expected[i];
        EXPECT_EQ(got[i].hwnd, *e.window) << i;
        EXPECT_EQ(got[i].message, e.message) << i;
        EXPECT_EQ(got[i].wParam, e.wParam) << i;
        if (e.lParam != -1) {
            EXPECT_EQ(got[i].lParam, e.lParam) << i;
        }
        EXPECT_EQ(got[i].task, GetWindowTask(got[i].hwnd)) << "hook ran on the window's task, step " << i;
    }
    EXPECT_EQ(GetFocus(), second);
}

} // namespace
