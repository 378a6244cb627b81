// Input routing at retrieval: the window under the pointer or the capture, client and non-client
// messages with their coordinates, disabled windows left out, double clicks by time and distance, and
// keys to the focus with their lParam bits.
#include "user/user_fixture.h"

using namespace usertest;

namespace {

LRESULT CALLBACK EatingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE) return MA_ACTIVATEANDEAT;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool IsPress(UINT m) {
    return (m > WM_MOUSEMOVE && m <= WM_MOUSELAST) || (m > WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

class Input : public UserTest {
  protected:
    enum class MouseButtonArg;
    void SetUp() override {
        UserTest::SetUp();
        registerClass("Plain");
        registerClass("Dbl", PlainProc, CS_DBLCLKS);
        registerClass("Eating", EatingProc);
        // A popup at (100, 100), 300 x 200, no frame, with an enabled and a disabled child.
        parent = CreateWindow("Plain", "parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, 0, 0, 0, 0);
        child = CreateWindow("Plain", "child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, 1, 0, 0);
        disabled = CreateWindow("Plain", "off", WS_CHILD | WS_VISIBLE | WS_DISABLED, 100, 10, 50, 50, parent,
                                2, 0, 0);
        pump();
        record();
    }

    // Moves, clicks (down and up) and retrieves; answers what was retrieved with the pointer.
    std::vector<Recorded> click(INT x, INT y, MouseButtonArg button = MouseButtonArg::Left) {
        recorder.clear();
        user.postMouseMove(x, y);
        user.postButton(static_cast<win16::user::MouseButton>(button), true);
        user.postButton(static_cast<win16::user::MouseButton>(button), false);
        pump();
        std::vector<Recorded> out;
        for (const Recorded& s : recorder.all())
            if (s.kind == MessageKind::Retrieved && IsPress(s.message)) out.push_back(s);
        return out;
    }
    enum class MouseButtonArg { Left, Right, Middle };

    // The key messages retrieved, in order.
    std::vector<Recorded> Keys() {
        std::vector<Recorded> out;
        for (const Recorded& s : recorder.all())
            if (s.kind == MessageKind::Retrieved && s.message >= WM_KEYDOWN && s.message <= WM_SYSKEYUP &&
                s.message != WM_CHAR && s.message != WM_DEADCHAR)
                out.push_back(s);
        return out;
    }

  public:
    HWND parent = 0, child = 0, disabled = 0;
};

TEST_F(Input, PressesGoToTheWindowUnderThePointerInItsCoordinates) {
    struct Case {
        INT x, y;
        HWND Input::*target;
        LPARAM lParam;
    };
    const Case cases[] = {
        {115, 120, &Input::child, MAKELPARAM(5, 10)},    // in the child
        {205, 115, &Input::parent, MAKELPARAM(105, 15)}, // on the disabled child: its parent has it
        {350, 250, &Input::parent, MAKELPARAM(250, 150)},
    };
    for (const Case& c : cases) {
        auto got = click(c.x, c.y);
        ASSERT_EQ(got.size(), 2u) << c.x << "," << c.y;
        EXPECT_EQ(got[0].hwnd, this->*c.target);
        EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
        EXPECT_EQ(got[0].wParam, MK_LBUTTON);
        EXPECT_EQ(got[0].lParam, c.lParam);
        EXPECT_EQ(got[1].message, WM_LBUTTONUP);
        EXPECT_EQ(got[1].wParam, 0);
    }
    // A press in a child tells its parent, in the parent's coordinates.
    click(115, 120);
    bool told = false;
    for (const Recorded& s : recorder.all())
        if (s.kind == MessageKind::Sent && s.hwnd == parent && s.message == WM_PARENTNOTIFY)
            told = s.wParam == WM_LBUTTONDOWN && s.lParam == MAKELPARAM(15, 20);
    EXPECT_TRUE(told);
    EXPECT_EQ(click(10, 10).size(), 2u) << "the desktop has what no window covers";
}

TEST_F(Input, ADisabledTopLevelWindowGetsNothingAndCaptureGetsEverything) {
    EnableWindow(parent, FALSE);
    for (const Recorded& s : click(115, 120))
        EXPECT_NE(s.hwnd, child);
    for (const Recorded& s : click(150, 150))
        EXPECT_NE(s.hwnd, parent);
    EnableWindow(parent, TRUE);

    SetCapture(child);
    EXPECT_EQ(GetCapture(), child);
    auto got = click(90, 95); // outside everything but the desktop
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].hwnd, child);
    EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(-20, -15));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(click(90, 95)[0].hwnd, GetDesktopWindow());
}

TEST_F(Input, FramePressesAreNonClientWithTheirHitCode) {
    HWND framed =
        CreateWindow("Plain", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 250, 200, 150, 0, 0, 0, 0);
    RECT rc;
    GetWindowRect(framed, &rc);
    auto got = click(static_cast<INT>(rc.left + 60), static_cast<INT>(rc.top + 10));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].hwnd, framed);
    EXPECT_EQ(got[0].message, WM_NCLBUTTONDOWN);
    EXPECT_EQ(got[0].wParam, HTCAPTION);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(rc.left + 60, rc.top + 10));
}

TEST_F(Input, DoubleClicksNeedTheClassStyleATimeAndADistance) {
    HWND dbl = CreateWindow("Dbl", "dbl", WS_POPUP | WS_VISIBLE, 450, 300, 100, 100, 0, 0, 0, 0);
    struct Case {
        HWND Input::*window; // 0 stands for dbl
        DWORD pause;
        INT dx;
        UINT second;
    };
    const Case cases[] = {
        {nullptr, 100, 0, WM_LBUTTONDBLCLK},      {nullptr, 100, 1, WM_LBUTTONDBLCLK},
        {nullptr, 600, 0, WM_LBUTTONDOWN},        // too slow
        {nullptr, 100, 9, WM_LBUTTONDOWN},        // too far
        {&Input::parent, 100, 0, WM_LBUTTONDOWN}, // no CS_DBLCLKS
    };
    for (const Case& c : cases) {
        HWND w = c.window ? this->*c.window : dbl;
        RECT rc;
        GetWindowRect(w, &rc);
        INT x = static_cast<INT>(rc.left + 70), y = static_cast<INT>(rc.top + 70);
        user.advanceClock(1000);
        click(x, y);
        user.advanceClock(c.pause);
        auto got = click(static_cast<INT>(x + c.dx), y);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0].message, c.second) << "pause " << c.pause << " dx " << c.dx;
    }
}

TEST_F(Input, ClickingAnInactiveWindowActivatesItOrEatsTheClick) {
    HWND other = CreateWindow("Plain", "other", WS_POPUP | WS_VISIBLE, 450, 50, 100, 100, 0, 0, 0, 0);
    HWND eater = CreateWindow("Eating", "eater", WS_POPUP | WS_VISIBLE, 450, 300, 100, 100, 0, 0, 0, 0);
    SetActiveWindow(parent);
    EXPECT_EQ(click(460, 60).size(), 2u);
    EXPECT_EQ(GetActiveWindow(), other);
    auto got = click(460, 310);
    EXPECT_EQ(GetActiveWindow(), eater);
    ASSERT_EQ(got.size(), 1u) << "the press is eaten";
    EXPECT_EQ(got[0].message, WM_LBUTTONUP);
}

// The classic second-instance idiom: the first instance's window, or the popup of it that was active
// last while it is still shown.
TEST_F(Input, LastActivePopupIsTheOwnedWindowActiveLastWhileItShows) {
    EXPECT_EQ(GetLastActivePopup(parent), parent);
    HWND popup = CreateWindow("Plain", "popup", WS_POPUP | WS_VISIBLE, 450, 50, 100, 100, parent, 0, 0, 0);
    HWND other = CreateWindow("Plain", "other", WS_POPUP | WS_VISIBLE, 450, 300, 100, 100, 0, 0, 0, 0);
    SetActiveWindow(popup);
    SetActiveWindow(other); // another program's window later does not change it
    EXPECT_EQ(GetLastActivePopup(parent), popup);
    SetActiveWindow(parent);
    EXPECT_EQ(GetLastActivePopup(parent), parent);
    SetActiveWindow(popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetLastActivePopup(parent), parent);
    ShowWindow(popup, SW_SHOWNA);
    DestroyWindow(popup);
    EXPECT_EQ(GetLastActivePopup(parent), parent);
    EXPECT_EQ(GetLastActivePopup(0), HWND(0));
    DestroyWindow(other);
}

TEST_F(Input, KeysGoToTheFocusWithTheirBits) {
    SetFocus(child);
    struct Key {
        BYTE vk;
        BYTE scan;
        bool down;
        HWND Input::*target;
        UINT message;
        DWORD lParam;
    };
    const Key keys[] = {
        {'A', 0x1E, true, &Input::child, WM_KEYDOWN, 0x001E0001},
        {'A', 0x1E, true, &Input::child, WM_KEYDOWN, 0x401E0001}, // auto-repeat: previous state
        {'A', 0x1E, false, &Input::child, WM_KEYUP, 0xC01E0001},
        {VK_MENU, 0x38, true, &Input::child, WM_SYSKEYDOWN, 0x20380001},
        {'X', 0x2D, true, &Input::child, WM_SYSKEYDOWN, 0x202D0001}, // with Alt held
        {'X', 0x2D, false, &Input::child, WM_SYSKEYUP, 0xE02D0001},
        {VK_MENU, 0x38, false, &Input::child, WM_SYSKEYUP, 0xE0380001},
        {VK_F10, 0x44, true, &Input::child, WM_SYSKEYDOWN, 0x00440001},
        {VK_F10, 0x44, false, &Input::child, WM_SYSKEYUP, 0xC0440001},
        {VK_RIGHT, 0x4D, true, &Input::child, WM_KEYDOWN, 0x014D0001}, // an extended key
    };
    for (const Key& k : keys) {
        recorder.clear();
        user.postKey(k.vk, k.scan, k.down, k.vk == VK_RIGHT);
        pump();
        auto got = Keys();
        ASSERT_EQ(got.size(), 1u) << int(k.vk);
        EXPECT_EQ(got[0].hwnd, this->*k.target);
        EXPECT_EQ(got[0].message, k.message) << int(k.vk);
        EXPECT_EQ(static_cast<DWORD>(got[0].lParam), k.lParam) << std::hex << int(k.vk);
    }
    // A disabled focus window gets no keys.
    EnableWindow(child, FALSE);
    SetFocus(child);
    recorder.clear();
    user.postKey('C', 0x2E, true);
    pump();
    EXPECT_TRUE(Keys().empty());
    EnableWindow(child, TRUE);

    // With nothing focused, the active window gets keys as system keys.
    SetActiveWindow(parent);
    SetFocus(0);
    recorder.clear();
    user.postKey('B', 0x30, true);
    pump();
    auto got = Keys();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, parent);
    EXPECT_EQ(got[0].message, WM_SYSKEYDOWN);
}

TEST_F(Input, TranslateMessageMakesCharactersWithTheShiftState) {
    SetFocus(child);
    struct Case {
        bool shift;
        BYTE vk;
        WPARAM ch;
    };
    for (Case c :
         {Case{false, 'A', 'a'}, Case{true, 'A', 'A'}, Case{true, '1', '!'}, Case{false, VK_RETURN, '\r'}}) {
        if (c.shift) user.postKey(VK_SHIFT, 0x2A, true);
        user.postKey(c.vk, 0x10, true);
        user.postKey(c.vk, 0x10, false);
        if (c.shift) user.postKey(VK_SHIFT, 0x2A, false);
        recorder.clear();
        pump();
        std::vector<WPARAM> chars;
        for (const Recorded& s : recorder.all())
            if (s.message == WM_CHAR) chars.push_back(s.wParam);
        EXPECT_EQ(chars, std::vector<WPARAM>{c.ch}) << int(c.vk);
    }
}

TEST_F(Input, InputForAnotherTasksWindowWaitsForThatTask) {
    std::vector<UINT> got;
    static std::vector<UINT>* sink;
    sink = &got;
    struct Proc {
        static LRESULT CALLBACK Wnd(HWND h, UINT m, WPARAM w, LPARAM l) {
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP) sink->push_back(m);
            return DefWindowProc(h, m, w, l);
        }
    };
    registerClass("Theirs", Proc::Wnd);
    startTask("other", [] {
        CreateWindow("Theirs", "theirs", WS_POPUP | WS_VISIBLE, 500, 380, 100, 80, 0, 0, 0, 0);
        MSG m;
        while (GetMessage(&m, 0, 0, 0))
            DispatchMessage(&m);
        return 0;
    });
    user.postMouseMove(510, 390);
    user.postButton(win16::user::MouseButton::Left, true);
    user.postButton(win16::user::MouseButton::Left, false);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD));
    runTasks();
    EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(user.input().size(), 0u);
}

} // namespace
