// The window functions a Windows 3.1 program reaches for first: AdjustWindowRect, DeferWindowPos,
// the window placement, properties, FlashWindow, RedrawWindow, LockWindowUpdate, the keyboard layout
// functions, GetVersion and GetTextExtentPoint, and the far record typedefs
// through which a window procedure changes the records its messages point to.
#include "desktop_fixture.h"
#include "kernel/far_stack.h"
#include "win16/atoms.h"
#include "win16/kernel.h"
#include "win16/menus.h"

using namespace desktop_test;

namespace {

RECT RectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

TEST_F(DesktopTest, AdjustWindowRectGivesTheClientAreaAsked) {
    struct Case {
        const char* name;
        DWORD style, exStyle;
        bool menu;
    } cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, false},
        {"overlapped window with a menu", WS_OVERLAPPEDWINDOW, 0, true},
        {"dialog frame with a caption", WS_POPUP | WS_CAPTION | DS_MODALFRAME, WS_EX_DLGMODALFRAME, false},
        {"bordered popup", WS_POPUP | WS_BORDER, 0, false},
        {"plain popup", WS_POPUP, 0, false},
        {"caption without a sizing frame, with a menu", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, true},
    };
    for (const Case& c : cases) {
        RECT r{100, 80, 300, 200};
        AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle);
        HMENU menu = 0;
        if (c.menu) {
            menu = CreateMenu();
            AppendMenu(menu, MF_STRING, 1, "&File");
        }
        HWND hwnd = CreateWindowEx(c.exStyle, "DesktopTest", "T", c.style, r.left, r.top,
                                   static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top), 0,
                                   menu, 0, 0);
        ASSERT_NE(hwnd, 0) << c.name;
        RECT client{};
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(client.right, 200) << c.name;
        EXPECT_EQ(client.bottom, 120) << c.name;
        EXPECT_EQ(origin.x, 100) << c.name;
        EXPECT_EQ(origin.y, 80) << c.name;
        DestroyWindow(hwnd);
    }
    RECT plain{0, 0, 10, 10}, ex{0, 0, 10, 10};
    AdjustWindowRect(&plain, WS_OVERLAPPEDWINDOW, TRUE);
    AdjustWindowRectEx(&ex, WS_OVERLAPPEDWINDOW, TRUE, 0);
    EXPECT_TRUE(EqualRect(&plain, &ex));
}

TEST_F(DesktopTest, DeferWindowPosMovesEveryWindowAtTheEnd) {
    HWND a = Make(WS_OVERLAPPEDWINDOW, 10, 10, 100, 80, "A");
    HWND b = Make(WS_OVERLAPPEDWINDOW, 20, 20, 100, 80, "B");
    HWND c = Make(WS_OVERLAPPEDWINDOW, 30, 30, 100, 80, "C");
    HDWP list = BeginDeferWindowPos(1); // grows past what it was begun for
    ASSERT_NE(list, 0);
    list = DeferWindowPos(list, a, 0, 200, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    list = DeferWindowPos(list, b, 0, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER);
    list = DeferWindowPos(list, c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_NE(list, 0);
    EXPECT_EQ(RectOf(a).left, 10) << "nothing moves before the end";
    EXPECT_TRUE(EndDeferWindowPos(list));
    EXPECT_EQ(RectOf(a).left, 200);
    EXPECT_EQ(RectOf(b).right - RectOf(b).left, 150);
    EXPECT_EQ(GetWindow(GetTopWindow(0), GW_HWNDLAST), c);

    // A window that is gone gives the list up; a block that is no list is refused.
    list = BeginDeferWindowPos(2);
    EXPECT_EQ(DeferWindowPos(list, 0x7777, 0, 0, 0, 0, 0, SWP_NOSIZE), 0);
    HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    EXPECT_EQ(DeferWindowPos(other, a, 0, 0, 0, 0, 0, SWP_NOSIZE), 0);
    EXPECT_FALSE(EndDeferWindowPos(other));
    EXPECT_EQ(RectOf(a).left, 200);
    GlobalFree(other);
}

TEST_F(DesktopTest, WindowPlacementKeepsTheNormalRectangleOfAnIcon) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 40, 30, 200, 150);
    WINDOWPLACEMENT p{};
    ASSERT_TRUE(GetWindowPlacement(hwnd, &p));
    EXPECT_EQ(p.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(p.showCmd, SW_SHOWNORMAL);
    EXPECT_EQ(p.rcNormalPosition.left, 40);
    EXPECT_EQ(p.rcNormalPosition.bottom, 180);

    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(GetWindowPlacement(hwnd, &p));
    EXPECT_EQ(p.showCmd, SW_SHOWMINIMIZED);
    EXPECT_EQ(p.rcNormalPosition.left, 40) << "the restored place, not the icon's";
    EXPECT_EQ(p.ptMinPosition.x, RectOf(hwnd).left);

    // A new normal rectangle for the icon, then restored: it opens there.
    p.rcNormalPosition = RECT{100, 90, 260, 200};
    p.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(hwnd, &p));
    EXPECT_FALSE(IsIconic(hwnd));
    RECT r = RectOf(hwnd);
    EXPECT_TRUE(EqualRect(&r, &p.rcNormalPosition));

    p.length = 0;
    EXPECT_FALSE(SetWindowPlacement(hwnd, &p)) << "a record of the wrong length";
    EXPECT_FALSE(GetWindowPlacement(0x7777, &p));
}

TEST_F(DesktopTest, WindowPlacementPlacesTheIconAndWhatItOpensTo) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 40, 30, 200, 150);
    WINDOWPLACEMENT p{};
    ASSERT_TRUE(GetWindowPlacement(hwnd, &p));
    p.showCmd = SW_SHOWMINIMIZED;
    p.flags = WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED;
    p.ptMinPosition = POINT{300, 200};
    ASSERT_TRUE(SetWindowPlacement(hwnd, &p));
    ASSERT_TRUE(IsIconic(hwnd));
    EXPECT_EQ(RectOf(hwnd).left, 300);
    EXPECT_EQ(RectOf(hwnd).top, 200);
    WINDOWPLACEMENT got{};
    ASSERT_TRUE(GetWindowPlacement(hwnd, &got));
    EXPECT_EQ(got.flags & WPF_RESTORETOMAXIMIZED, UINT{WPF_RESTORETOMAXIMIZED});

    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(hwnd)) << "it was never maximized, but the record said so";
    // The icon keeps its place for the next time, which GetWindowPlacement tells meanwhile.
    ASSERT_TRUE(GetWindowPlacement(hwnd, &got));
    EXPECT_EQ(got.ptMinPosition.x, 300);
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_EQ(RectOf(hwnd).left, 300);

    // Without the flag the icon opens to the normal rectangle, though it was maximized.
    p.flags = 0;
    ASSERT_TRUE(SetWindowPlacement(hwnd, &p));
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(hwnd));
    RECT r = RectOf(hwnd);
    EXPECT_TRUE(EqualRect(&r, &p.rcNormalPosition));
}

// What EnumProps passed: a text name as its data, an atom name as "#atom".
std::vector<std::string> props;

BOOL CALLBACK CollectProp(HWND, LPCSTR name, HANDLE data) {
    props.push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(reinterpret_cast<uintptr_t>(name)))
                                         : std::string(name) + "=" + std::to_string(data));
    return data != 3;
}

TEST_F(DesktopTest, PropertiesByTextInAnyCaseAndByAtom) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
    EXPECT_TRUE(SetProp(hwnd, "Colour", 1));
    EXPECT_TRUE(SetProp(hwnd, MAKEINTATOM(42), 2));
    EXPECT_TRUE(SetProp(hwnd, "Size", 3));
    EXPECT_TRUE(SetProp(hwnd, "Last", 4));
    EXPECT_TRUE(SetProp(hwnd, "COLOUR", 5)) << "the same name, replaced";
    struct Case {
        LPCSTR name;
        HANDLE data;
    } cases[] = {{"colour", 5}, {MAKEINTATOM(42), 2}, {"size", 3}, {"missing", 0}, {MAKEINTATOM(43), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetProp(hwnd, c.name), c.data);

    props.clear();
    EXPECT_EQ(EnumProps(hwnd, CollectProp), FALSE) << "the callback stopped at Size";
    EXPECT_EQ(props, (std::vector<std::string>{"COLOUR=5", "#42", "SIZE=3"}));

    EXPECT_EQ(RemoveProp(hwnd, "Size"), 3);
    EXPECT_EQ(GetProp(hwnd, "Size"), 0);
    EXPECT_EQ(RemoveProp(hwnd, "Size"), 0);
    EXPECT_FALSE(SetProp(0x7777, "x", 1));

    // The properties go with the window; a new window on the reused handle has none.
    DestroyWindow(hwnd);
    HWND again = Make(WS_OVERLAPPEDWINDOW, 10, 10, 100, 80);
    EXPECT_EQ(GetProp(again, "colour"), 0);
}

TEST_F(DesktopTest, FlashWindowTurnsTheCaptionAndBack) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    ASSERT_EQ(GetActiveWindow(), hwnd);
    const INT x = 100, y = 10 + GetSystemMetrics(SM_CYFRAME) + 4;
    EXPECT_EQ(Pixel(x, y), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_TRUE(FlashWindow(hwnd, TRUE)) << "it looked active";
    EXPECT_EQ(Pixel(x, y), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_FALSE(FlashWindow(hwnd, TRUE));
    EXPECT_EQ(Pixel(x, y), GetSysColor(COLOR_ACTIVECAPTION));
    FlashWindow(hwnd, TRUE);
    EXPECT_FALSE(FlashWindow(hwnd, FALSE)) << "back to what the activation says";
    EXPECT_EQ(Pixel(x, y), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(DesktopTest, RedrawWindowInvalidatesValidatesAndPaintsNow) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    struct Case {
        const char* name;
        UINT flags;
        std::vector<UINT> sent;
    } cases[] = {
        {"invalidate and paint now", RDW_INVALIDATE | RDW_UPDATENOW, {WM_PAINT}},
        {"with the background", RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW, {WM_PAINT, WM_ERASEBKGND}},
        {"with the frame", RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW, {WM_PAINT, WM_NCPAINT}},
        {"frame and background only",
         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW,
         {WM_NCPAINT, WM_ERASEBKGND}},
        {"invalidated, not painted yet", RDW_INVALIDATE, {}},
    };
    for (const Case& c : cases) {
        system.settle();
        recorder.clear();
        EXPECT_TRUE(RedrawWindow(hwnd, nullptr, 0, c.flags)) << c.name;
        std::vector<UINT> painting;
        for (UINT m : received())
            if (m == WM_PAINT || m == WM_NCPAINT || m == WM_ERASEBKGND) painting.push_back(m);
        EXPECT_EQ(painting, c.sent) << c.name;
    }
    // What is invalid, validated again, paints nothing.
    RECT part{0, 0, 50, 20};
    RedrawWindow(hwnd, &part, 0, RDW_INVALIDATE);
    RedrawWindow(hwnd, nullptr, 0, RDW_VALIDATE);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

LRESULT CALLBACK PaintsBlackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(DesktopTest, LockWindowUpdateKeepsDrawingOffTheScreenUntilUnlocked) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 120);
    POINT inside{50, 40};
    ClientToScreen(hwnd, &inside);
    ASSERT_EQ(Pixel(inside.x, inside.y), RGB(255, 255, 255));
    HWND other = Make(WS_OVERLAPPEDWINDOW, 300, 10, 100, 80);
    ASSERT_TRUE(LockWindowUpdate(hwnd));
    EXPECT_FALSE(LockWindowUpdate(other)) << "one window at a time";

    SetWindowLong(hwnd, GWL_WNDPROC, WndProcToLong(PaintsBlackProc));
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
    ReleaseDC(hwnd, dc);
    system.settle();
    EXPECT_EQ(Pixel(inside.x, inside.y), RGB(255, 255, 255)) << "nothing reached the screen";

    EXPECT_TRUE(LockWindowUpdate(0));
    UpdateWindow(hwnd);
    EXPECT_EQ(Pixel(inside.x, inside.y), RGB(0, 0, 0)) << "the window painted again once unlocked";
}

TEST_F(DesktopTest, KeyboardLayoutAnswersBothWays) {
    BYTE state[256] = {};
    DWORD ch = 0;
    struct Case {
        BYTE vk;
        bool shift;
        int made; // 0: no character
    } cases[] = {{'A', false, 'a'}, {'A', true, 'A'},       {'1', true, '!'},  {0xBA, false, ';'},
                 {0xDE, true, '"'}, {VK_SPACE, false, ' '}, {VK_F1, false, 0}, {VK_NUMPAD5, false, 0}};
    for (const Case& c : cases) {
        state[VK_SHIFT] = c.shift ? 0x80 : 0;
        ch = 0;
        EXPECT_EQ(ToAscii(c.vk, MapVirtualKey(c.vk, 0), state, &ch, 0), c.made ? 1 : 0) << int(c.vk);
        if (c.made) {
            EXPECT_EQ(ch, DWORD(c.made)) << int(c.vk);
        }
    }
    EXPECT_EQ(ToAscii('A', 0x801E, state, &ch, 0), 0) << "a key going up makes nothing";

    // Every printable character: the key VkKeyScan names types it again.
    for (int c = ' '; c <= '~'; ++c) {
        UINT scan = VkKeyScan(static_cast<UINT>(c));
        ASSERT_NE(scan, 0xFFFF) << char(c);
        BYTE keys[256] = {};
        if (HIBYTE(scan) & 1) keys[VK_SHIFT] = 0x80;
        DWORD typed = 0;
        EXPECT_EQ(ToAscii(LOBYTE(scan), 0, keys, &typed, 0), 1) << char(c);
        EXPECT_EQ(typed, DWORD(c)) << char(c);
    }
    EXPECT_EQ(VkKeyScan(1), 0x0200 | 'A') << "Ctrl+A makes character 1";

    struct Map {
        UINT code, type, answer;
    } maps[] = {{'A', 0, 0x1E}, {0x1E, 1, 'A'}, {VK_ESCAPE, 0, 0x01}, {VK_UP, 0, 0x48}, {0x48, 1, VK_UP},
                {'A', 2, 'A'},  {0xBC, 2, ','}, {VK_F1, 2, 0},        {0x7F, 1, 0},     {'A', 3, 0}};
    for (const Map& m : maps)
        EXPECT_EQ(MapVirtualKey(m.code, m.type), m.answer) << m.code << " type " << m.type;
}

TEST_F(DesktopTest, VersionAndTextExtentPoint) {
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03) << "Windows 3.10";
    EXPECT_EQ(HIBYTE(HIWORD(GetVersion())), 5) << "on DOS 5";
    HDC dc = GetDC(0);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint(dc, "Hello", 5, &size));
    DWORD extent = GetTextExtent(dc, "Hello", 5);
    EXPECT_EQ(size.cx, INT(LOWORD(extent)));
    EXPECT_EQ(size.cy, INT(HIWORD(extent)));
    EXPECT_GT(size.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint(dc, "Hello", -1, &size));
    ReleaseDC(0, dc);
    EXPECT_FALSE(GetTextExtentPoint(0, "Hello", 5, &size));
}

// A window procedure as Windows 3.1 programs write it: the records through their LP typedefs.
std::string createdTitle;
LRESULT CALLBACK ClassicProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        LPCREATESTRUCT lpcs = (LPCREATESTRUCT)lParam;
        char title[32] = {};
        win16::FarReadText(lpcs->lpszName, title, 31);
        createdTitle = title;
        return 0;
    }
    case WM_GETMINMAXINFO: ((LPMINMAXINFO)lParam)->ptMinTrackSize.x = 250; return 0;
    case WM_WINDOWPOSCHANGING: {
        LPWINDOWPOS lpwp = (LPWINDOWPOS)lParam;
        if (!(lpwp->flags & SWP_NOMOVE)) lpwp->y = 50; // kept at one height
        return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

TEST_F(DesktopTest, RecordTypedefsReachTheRecordsInPlace) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ClassicProc;
    wc.lpszClassName = "Classic";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow("Classic", "From memory", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0,
                             0, 0, 0);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(createdTitle, "From memory");
    MoveWindow(hwnd, 40, 10, 300, 200, TRUE);
    EXPECT_EQ(RectOf(hwnd).top, 50) << "the changed WINDOWPOS went back";
    MINMAXINFO limits{};
    win16::kernel::FarStackFrame frame;
    FarPtr<MINMAXINFO> p = frame.push(limits);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(p.value()));
    EXPECT_EQ(p.read().ptMinTrackSize.x, 250);
    EXPECT_EQ(p.read().ptMaxSize.x, 0) << "the fields it did not touch are as they were";
}

// Written from memory, with the host's `long` and `unsigned`.
unsigned lastMessage = 0;
long FAR PASCAL OldStyleWndProc(HWND hWnd, unsigned message, WORD wParam, LONG lParam) {
    if (message == WM_USER + 1) {
        lastMessage = message;
        return (long)wParam + lParam;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
int FAR PASCAL OtherOldStyleWndProc(HWND hWnd, unsigned message, unsigned wParam, long lParam) {
    if (message == WM_USER + 2) return -1;
    return (int)DefWindowProc(hWnd, message, wParam, lParam);
}

TEST_F(DesktopTest, AClassicLongWindowProcedureRegistersAndAnswers) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OldStyleWndProc;
    wc.lpszClassName = "OldStyle";
    ASSERT_NE(RegisterClass(&wc), 0);
    wc.lpfnWndProc = OtherOldStyleWndProc;
    wc.lpszClassName = "OtherOldStyle";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND a = CreateWindow("OldStyle", "A", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, 0, 0, 0, 0);
    HWND b = CreateWindow("OtherOldStyle", "B", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, 0, 0, 0, 0);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(SendMessage(a, WM_USER + 1, 2, 40), 42);
    EXPECT_EQ(lastMessage, unsigned(WM_USER + 1));
    EXPECT_EQ(SendMessage(b, WM_USER + 2, 0, 0), -1);
    // The same procedure given twice is the same procedure.
    WNDCLASS again{};
    again.lpfnWndProc = OldStyleWndProc;
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(0, "OldStyle", &info));
    EXPECT_EQ(static_cast<WNDPROC>(info.lpfnWndProc), static_cast<WNDPROC>(again.lpfnWndProc));
    EXPECT_EQ(CallWindowProc(info.lpfnWndProc, a, WM_USER + 1, 1, 1), 2);
}

} // namespace
