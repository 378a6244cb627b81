// What dragging and pressing the frame with the mouse tells the window: WM_SYSCOMMAND SC_MOVE for a
// caption and for an icon, WM_GETMINMAXINFO as a drag starts, the same default MINMAXINFO from every
// sender, the caption buttons' loop kept out of the message filter, and a WH_CBT hook that keeps a
// dragged window where it was.
#include "desktop_fixture.h"
#include "support/filter_codes.h"

using win16::testing::filterCodes;
using win16::testing::filterHook;
using win16::testing::RecordFilter;
using namespace desktop_test;

namespace {

// WM_GETMINMAXINFO's default ptMaxPosition, read as each arrived (the record is gone afterwards).
std::vector<POINT> maxPositions;

LRESULT CALLBACK DragProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    win16::testing::MessageRecorder::Received(hwnd, message, wParam, lParam);
    if (message == WM_GETMINMAXINFO)
        maxPositions.push_back(FarPtr<MINMAXINFO>(static_cast<SEGPTR>(lParam)).read().ptMaxPosition);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Drags : public DesktopTest {
  public:
    void SetUp() override {
        DesktopTest::SetUp();
        maxPositions.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = DragProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
        wc.lpszClassName = "Drags";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    HWND make() {
        HWND hwnd = CreateWindow("Drags", "Drag", WS_OVERLAPPEDWINDOW, 100, 60, 240, 180, 0, 0, 0, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        system.settle();
        return hwnd;
    }
    // Presses the left button at `from`, moves to `to` and lets go there, all through the system queue.
    void drag(POINT from, POINT to) {
        auto& u = system.user();
        u.advanceClock(1000);
        u.postMouseMove(from.x, from.y);
        u.postButton(win16::user::MouseButton::Left, true);
        u.postMouseMove(to.x, to.y);
        u.postButton(win16::user::MouseButton::Left, false);
        system.settle();
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    std::vector<win16::testing::Recorded> heard() const { return recorder.of(MessageKind::Received); }
    std::size_t indexOf(UINT message, WPARAM wParam = 0xFFFF) const {
        std::vector<win16::testing::Recorded> all = heard();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].message == message && (wParam == 0xFFFF || all[i].wParam == wParam)) return i;
        return all.size();
    }
};

TEST_F(Drags, ACaptionOrAnIconDraggedGoesThroughSysCommandMove) {
    for (bool icon : {false, true}) {
        SCOPED_TRACE(icon ? "icon" : "caption");
        HWND hwnd = make();
        if (icon) ShowWindow(hwnd, SW_MINIMIZE);
        system.settle();
        RECT before{};
        GetWindowRect(hwnd, &before);
        POINT from = icon
                         ? POINT{INT((before.left + before.right) / 2), INT((before.top + before.bottom) / 2)}
                         : POINT{INT(before.left + 60), INT(before.top + 8)};
        recorder.clear();
        drag(from, POINT{INT(from.x + 40), INT(from.y - 30)});
        RECT after{};
        GetWindowRect(hwnd, &after);
        EXPECT_EQ(after.left, before.left + 40);
        EXPECT_EQ(after.top, before.top - 30);
        std::size_t command = indexOf(WM_SYSCOMMAND, SC_MOVE | HTCAPTION);
        ASSERT_LT(command, heard().size());
        std::size_t placed = indexOf(WM_WINDOWPOSCHANGING);
        EXPECT_LT(command, placed);
        if (!icon) {
            // The limits are asked for as the drag begins, before the window is placed.
            std::size_t limits = indexOf(WM_GETMINMAXINFO);
            EXPECT_LT(command, limits);
            EXPECT_LT(limits, placed);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(Drags, EverySenderOfMinMaxInfoGivesTheSameMaximizedPosition) {
    const POINT framed{INT(-GetSystemMetrics(SM_CXFRAME)), INT(-GetSystemMetrics(SM_CYFRAME))};
    struct Case {
        const char* what;
        void (*act)(Drags&, HWND);
    };
    const Case cases[] = {
        {"sizing", [](Drags&, HWND h) { MoveWindow(h, 100, 60, 300, 200, TRUE); }},
        {"maximizing", [](Drags&, HWND h) { ShowWindow(h, SW_SHOWMAXIMIZED); }},
        {"dragging the caption",
         [](Drags& t, HWND h) {
             RECT r{};
             GetWindowRect(h, &r);
             t.drag(POINT{INT(r.left + 60), INT(r.top + 8)}, POINT{INT(r.left + 80), INT(r.top + 20)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = make();
        maxPositions.clear();
        c.act(*this, hwnd);
        EXPECT_FALSE(maxPositions.empty());
        for (const POINT& p : maxPositions) {
            EXPECT_EQ(p.x, framed.x);
            EXPECT_EQ(p.y, framed.y);
        }
        DestroyWindow(hwnd);
    }
}

std::vector<RECT> moveSizeAsked;
HHOOK cbtHook = 0;
LRESULT CALLBACK RefuseMoveSize(INT code, WPARAM wParam, LPARAM lParam) {
    if (code != HCBT_MOVESIZE) return CallNextHookEx(cbtHook, code, wParam, lParam);
    moveSizeAsked.push_back(FarPtr<RECT>(static_cast<SEGPTR>(lParam)).read());
    return 1;
}

TEST_F(Drags, ACbtHookToldWhereTheDragEndsMayRefuseIt) {
    HWND hwnd = make();
    RECT before{};
    GetWindowRect(hwnd, &before);
    moveSizeAsked.clear();
    cbtHook = SetWindowsHookEx(WH_CBT, RefuseMoveSize, 0, 0);
    drag(POINT{INT(before.left + 60), INT(before.top + 8)},
         POINT{INT(before.left + 80), INT(before.top + 18)});
    UnhookWindowsHookEx(cbtHook);
    ASSERT_EQ(moveSizeAsked.size(), 1u);
    RECT to = before;
    OffsetRect(&to, 20, 10);
    EXPECT_TRUE(EqualRect(&moveSizeAsked[0], &to));
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&after, &before));
    DestroyWindow(hwnd);
}

TEST_F(Drags, TheCaptionButtonsLoopIsNoneOfTheFilteredLoops) {
    HWND hwnd = make();
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The minimize button, left of the maximize button at the caption's right end.
    const INT box = GetSystemMetrics(SM_CXSIZE), edge = GetSystemMetrics(SM_CXFRAME);
    POINT button{INT(r.right - edge - box - box / 2), INT(r.top + edge + 4)};
    ASSERT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(button.x, button.y)), HTMINBUTTON);
    filterCodes.clear();
    filterHook = SetWindowsHookEx(WH_MSGFILTER, RecordFilter, 0, 0);
    drag(button, button);
    UnhookWindowsHookEx(filterHook);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_EQ(std::count(filterCodes.begin(), filterCodes.end(), MSGF_MAINLOOP), 0);
    DestroyWindow(hwnd);
}

} // namespace
