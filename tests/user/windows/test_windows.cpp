// Classes, window words, texts, the window tree and handles; every call with a handle that names no
// window answers 0 or FALSE; and ExitWindows asking every top-level window.
#include <cstring>

#include "user/user_fixture.h"

using namespace usertest;

namespace {

class Windows : public UserTest {};

TEST_F(Windows, ClassNamesIgnoreCaseAndBelongToTheirInstance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = 0x10;
    wc.lpszClassName = "MyClass";
    wc.lpszMenuName = "mainMenu";
    ATOM atom = RegisterClass(&wc);
    ASSERT_NE(atom, 0);
    struct Case {
        const char* name;
        HINSTANCE instance;
        bool registers;
    };
    const Case cases[] = {
        {"MYCLASS", 0x10, false}, // the same name, another case
        {"myclass", 0x20, true},  // another instance may have its own
        {"", 0x10, false},
        {nullptr, 0x10, false},
    };
    for (const Case& c : cases) {
        WNDCLASS again = wc;
        again.lpszClassName = c.name;
        again.hInstance = c.instance;
        EXPECT_EQ(RegisterClass(&again) != 0, c.registers) << (c.name ? c.name : "null");
    }
    WNDCLASS bad = wc;
    bad.lpszClassName = "Negative";
    bad.cbWndExtra = -1;
    EXPECT_EQ(RegisterClass(&bad), 0);
    bad.cbWndExtra = 0;
    bad.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClass(&bad), 0);

    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(0x10, "myCLASS", &info));
    EXPECT_STREQ(info.lpszMenuName, "mainMenu");
    EXPECT_FALSE(GetClassInfo(0x30, "MyClass", &info)) << "not a global class";

    wc.lpszClassName = "Shared";
    wc.style = CS_GLOBALCLASS;
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND h = CreateWindow("shared", "x", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x30, 0);
    ASSERT_TRUE(IsWindow(h));
    char name[8];
    EXPECT_EQ(GetClassName(h, name, sizeof name), 6);
    EXPECT_STREQ(name, "Shared");
    EXPECT_FALSE(UnregisterClass("Shared", 0x10)) << "a window of it is alive";
    DestroyWindow(h);
    EXPECT_TRUE(UnregisterClass("SHARED", 0x10));
    EXPECT_EQ(CreateWindow(MAKEINTRESOURCE(atom), "by atom", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x10, 0) != 0, true);
}

TEST_F(Windows, WordsAndLongsStayInsideTheExtraBytes) {
    registerClass("Extra", PlainProc, 0, 6);
    HWND h = CreateWindow("Extra", "x", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x44, 0);
    struct Case {
        INT index;
        bool fitsWord;
        bool fitsLong;
    };
    for (Case c :
         {Case{0, true, true}, Case{2, true, true}, Case{3, true, false}, Case{4, true, false},
          Case{5, false, false}, Case{6, false, false}, Case{-1, false, false}, Case{0x7FFF, false, false}}) {
        SetWindowWord(h, c.index, 0x1234);
        EXPECT_EQ(GetWindowWord(h, c.index), c.fitsWord ? 0x1234 : 0) << c.index;
        SetWindowLong(h, c.index, 0x0BADF00D);
        EXPECT_EQ(GetWindowLong(h, c.index), c.fitsLong ? 0x0BADF00D : 0) << c.index;
    }
    EXPECT_EQ(GetWindowWord(h, GWW_HINSTANCE), 0x44);
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE), static_cast<LONG>(WS_POPUP));
    LONG proc = GetWindowLong(h, GWL_WNDPROC);
    EXPECT_EQ(LongToWndProc(proc), PlainProc);
    EXPECT_EQ(SetWindowLong(h, GWL_WNDPROC, 0x12345678), 0) << "not a procedure";
    EXPECT_EQ(LongToWndProc(GetWindowLong(h, GWL_WNDPROC)), PlainProc);
}

TEST_F(Windows, TextsGoThroughTheirMessagesAndAreCutToTheBuffer) {
    registerClass("Texty");
    HWND h = CreateWindow("Texty", "Hello, world", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(GetWindowTextLength(h), 12);
    char buf[6];
    EXPECT_EQ(GetWindowText(h, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Hello");
    EXPECT_TRUE(SetWindowText(h, ""));
    EXPECT_EQ(GetWindowText(h, buf, sizeof buf), 0);
    std::string longText(5000, 'x');
    EXPECT_TRUE(SetWindowText(h, longText.c_str()));
    EXPECT_EQ(GetWindowTextLength(h), 5000);
    EXPECT_EQ(FindWindow("TEXTY", nullptr), h);
    EXPECT_EQ(FindWindow(nullptr, longText.c_str()), h);
    EXPECT_EQ(FindWindow("Texty", "other"), 0);
}

TEST_F(Windows, TheTreeAnswersParentsOwnersAndOrder) {
    registerClass("Tree");
    HWND owner = CreateWindow("Tree", "owner", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, 0);
    HWND child1 = CreateWindow("Tree", "c1", WS_CHILD, 0, 0, 10, 10, owner, 1, 0, 0);
    HWND child2 = CreateWindow("Tree", "c2", WS_CHILD, 0, 0, 10, 10, owner, 2, 0, 0);
    HWND grand = CreateWindow("Tree", "g", WS_CHILD, 0, 0, 5, 5, child1, 3, 0, 0);
    HWND popup = CreateWindow("Tree", "popup", WS_POPUP, 0, 0, 10, 10, grand, 0, 0, 0);
    EXPECT_EQ(GetParent(child1), owner);
    EXPECT_EQ(GetParent(popup), owner) << "a popup is owned by the top of what it was given";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EXPECT_TRUE(IsChild(owner, grand));
    EXPECT_FALSE(IsChild(owner, popup));
    EXPECT_EQ(GetWindow(owner, GW_CHILD), child2) << "newest on top";
    EXPECT_EQ(GetWindow(child2, GW_HWNDNEXT), child1);
    EXPECT_EQ(GetWindow(child1, GW_HWNDNEXT), 0);
    EXPECT_EQ(GetWindow(child1, GW_HWNDFIRST), child2);
    EXPECT_EQ(GetWindowWord(grand, GWW_ID), 3);
    static std::vector<HWND> all;
    all.clear();
    EXPECT_TRUE(EnumChildWindows(
        owner,
        [](HWND h, LPARAM) -> BOOL {
            all.push_back(h);
            return TRUE;
        },
        0));
    EXPECT_EQ(all, (std::vector<HWND>{child2, child1, grand}));
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
    EXPECT_FALSE(IsWindow(grand));
}

TEST_F(Windows, HandlesAreSmallAndReused) {
    registerClass("Reuse");
    HWND a = CreateWindow("Reuse", "a", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_LT(a, 0xFF00);
    DestroyWindow(a);
    EXPECT_FALSE(IsWindow(a));
    HWND b = CreateWindow("Reuse", "b", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(b, a) << "a stale handle can name a new window";
}

TEST_F(Windows, CreationCanBeRefused) {
    struct Refuse {
        static LRESULT CALLBACK OnCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
            if (m == WM_CREATE) return -1;
            return DefWindowProc(h, m, w, l);
        }
        static LRESULT CALLBACK OnNcCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
            if (m == WM_NCCREATE) return FALSE;
            return DefWindowProc(h, m, w, l);
        }
    };
    registerClass("NoCreate", Refuse::OnCreate);
    registerClass("NoNcCreate", Refuse::OnNcCreate);
    record();
    EXPECT_EQ(CreateWindow("NoCreate", "x", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateWindow("NoNcCreate", "x", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateWindow("Unknown", "x", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateWindow("NoCreate", "x", WS_CHILD, 0, 0, 1, 1, 0x2468, 0, 0, 0), 0) << "no parent";
    std::vector<UINT> all;
    for (const Recorded& s : recorder.all())
        all.push_back(s.message);
    EXPECT_EQ(all, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY,
                                      WM_NCCREATE, WM_NCDESTROY}));
    EXPECT_EQ(user.windows().size(), 1u) << "only the desktop is left";
}

// A window titled "keep" refuses to end the session.
LRESULT CALLBACK MaybeRefusing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION) {
        char title[8] = {};
        GetWindowText(hwnd, title, sizeof title);
        return std::strcmp(title, "keep") != 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(Windows, ExitWindowsAsksEveryTopLevelWindowUntilOneRefuses) {
    registerClass("Ending", MaybeRefusing);
    struct Case {
        const char* below;
        const char* above;
        BOOL ends;
        // In order: 'q'/'e' asked or told, 'A' the window below, 'B' the one above, the told with wParam.
        const char* heard;
    };
    // Last, as an ended session stays ended.
    const Case cases[] = {
        {"keep", "b", FALSE, "qB qA eB0"},
        {"a", "keep", FALSE, "qB"},
        {"a", "b", TRUE, "qB qA eB1 eA1"},
    };
    for (const Case& c : cases) {
        HWND a = CreateWindow("Ending", c.below, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, 0);
        HWND b = CreateWindow("Ending", c.above, WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, 0);
        record();
        EXPECT_EQ(ExitWindows(0, 0), c.ends) << c.heard;
        stopRecording();
        std::string heard;
        for (const Recorded& s : recorder.of(MessageKind::Sent)) {
            if (s.message != WM_QUERYENDSESSION && s.message != WM_ENDSESSION) continue;
            if (!heard.empty()) heard += ' ';
            heard += s.message == WM_QUERYENDSESSION ? 'q' : 'e';
            heard += s.hwnd == a ? 'A' : s.hwnd == b ? 'B' : '?';
            if (s.message == WM_ENDSESSION) heard += s.wParam ? '1' : '0';
        }
        EXPECT_EQ(heard, c.heard);
        DestroyWindow(a);
        DestroyWindow(b);
    }
}

TEST_F(Windows, BadHandlesAnswerZeroEverywhere) {
    const HWND bad = 0x2468;
    RECT rc{1, 2, 3, 4};
    POINT pt{5, 6};
    char buf[4] = "abc";
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(SetWindowPos(bad, 0, 0, 0, 1, 1, 0));
    EXPECT_FALSE(MoveWindow(bad, 0, 0, 1, 1, TRUE));
    EXPECT_FALSE(IsWindowVisible(bad));
    EXPECT_FALSE(IsWindowEnabled(bad));
    EXPECT_FALSE(EnableWindow(bad, FALSE));
    EXPECT_FALSE(IsChild(bad, bad));
    EXPECT_FALSE(IsIconic(bad));
    EXPECT_EQ(GetParent(bad), 0);
    EXPECT_EQ(GetWindow(bad, GW_CHILD), 0);
    EXPECT_EQ(GetWindowWord(bad, GWW_ID), 0);
    EXPECT_EQ(SetWindowWord(bad, 0, 1), 0);
    EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLong(bad, GWL_STYLE, 1), 0);
    EXPECT_EQ(GetClassWord(bad, GCW_STYLE), 0);
    EXPECT_EQ(GetClassName(bad, buf, sizeof buf), 0);
    EXPECT_EQ(GetWindowText(bad, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(SetWindowText(bad, "x"));
    EXPECT_EQ(GetWindowTextLength(bad), 0);
    GetWindowRect(bad, &rc);
    EXPECT_TRUE(IsRectEmpty(&rc));
    ClientToScreen(bad, &pt);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(SetFocus(bad), 0);
    EXPECT_EQ(SetActiveWindow(bad), 0);
    EXPECT_EQ(SetCapture(bad), 0);
    EXPECT_EQ(ChildWindowFromPoint(bad, pt), 0);
    EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0);
    EXPECT_FALSE(KillTimer(bad, 1));
    EXPECT_FALSE(EnumChildWindows(
        bad, [](HWND, LPARAM) -> BOOL { return TRUE; }, 0));
    EXPECT_EQ(SetParent(bad, 0), 0);
    EXPECT_EQ(BeginPaint(bad, nullptr), 0);
    EXPECT_FALSE(GetUpdateRect(bad, &rc, TRUE));
    InvalidateRect(bad, nullptr, TRUE);
    ValidateRect(bad, nullptr);
    UpdateWindow(bad);
    EXPECT_EQ(DispatchMessage(nullptr), 0);
    MSG m{bad, WM_PAINT, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessage(&m), 0);
}

TEST_F(Windows, PointsFindTheWindowsUnderThem) {
    registerClass("Where");
    HWND top = CreateWindow("Where", "top", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, 0);
    HWND hidden = CreateWindow("Where", "h", WS_CHILD, 0, 0, 50, 50, top, 1, 0, 0);
    HWND shown = CreateWindow("Where", "s", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top, 2, 0, 0);
    struct Case {
        POINT pt;
        HWND window;
        HWND child; // ChildWindowFromPoint of top, in its client coordinates
    };
    const Case cases[] = {
        {{110, 110}, top, hidden},
        {{170, 110}, shown, shown},
        {{250, 180}, top, top},
        {{50, 50}, GetDesktopWindow(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowFromPoint(c.pt), c.window) << c.pt.x << "," << c.pt.y;
        POINT client = c.pt;
        ScreenToClient(top, &client);
        EXPECT_EQ(ChildWindowFromPoint(top, client), c.child) << c.pt.x << "," << c.pt.y;
    }
    POINT p{1, 2};
    ClientToScreen(shown, &p);
    EXPECT_EQ(p.x, 161);
    EXPECT_EQ(p.y, 102);
}

} // namespace
