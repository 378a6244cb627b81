// The picker and the detail popup inside MSGSCOPE, in whole headless sessions driven by script input
// only, with the samples as the windows pointed at: the inverted frame on the screen, the capture given
// up over the picker's buttons, the freeze on a click, two pickers at once, and the popup beside the log
// following the arrow keys.
#include <algorithm>
#include <array>

#include "msgscope_session.h"

using namespace msgscopetest;

namespace {

// HELLO at (40, 40) 300 by 180 and TICKER at (360, 40) 240 by 100; MSGSCOPE's main window at (200, 80)
// over both, and the picker at (100, 160) over everything.
constexpr POINT kOverHello{120, 100};
constexpr POINT kOverTicker{530, 100};

class InspectSession : public MsgscopeSession {
  protected:
    COLORREF At(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }
    static COLORREF Inverted(COLORREF c) {
        return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
    }

    // Five pixels inwards from a window's left edge and five down from its top edge, at the middle of
    // the part of it that no other window covers.
    struct Edges {
        std::array<COLORREF, 5> left, top;
    };
    Edges EdgesOf(HWND w, int leftY, int topX) {
        RECT r;
        GetWindowRect(w, &r);
        Edges e;
        for (int i = 0; i < 5; ++i) {
            e.left[i] = At(r.left + i, leftY);
            e.top[i] = At(topX, r.top + i);
        }
        return e;
    }
    Edges HelloEdges() { return EdgesOf(hello, 100, 120); }
    Edges TickerEdges() {
        // Its right edge is the one in view: mirrored into left.
        RECT r;
        GetWindowRect(ticker, &r);
        Edges e = EdgesOf(ticker, 100, 530);
        // In its caption: TICKER repaints its client area as it ticks.
        for (int i = 0; i < 5; ++i)
            e.left[i] = At(r.right - 1 - i, r.top + 10);
        return e;
    }
    // The band is the outer three pixels, inverted; what lies inside it is as it was.
    static void ExpectFramed(const Edges& now, const Edges& plain, const char* what) {
        for (int i = 0; i < 5; ++i) {
            COLORREF want = i < 3 ? Inverted(plain.left[i]) : plain.left[i];
            EXPECT_EQ(now.left[i], want) << what << ": side, pixel " << i;
            want = i < 3 ? Inverted(plain.top[i]) : plain.top[i];
            EXPECT_EQ(now.top[i], want) << what << ": top, pixel " << i;
        }
    }
    static void ExpectPlain(const Edges& now, const Edges& plain, const char* what) {
        EXPECT_EQ(now.left, plain.left) << what;
        EXPECT_EQ(now.top, plain.top) << what;
    }

    // The Window command, from the main window's menu.
    HWND OpenPicker() {
        Do(ActivateMain() + kWindow);
        HWND picker = FindWindow("MXShowDetails", nullptr);
        EXPECT_NE(picker, 0) << report.str();
        return picker;
    }
    std::string MoveAndTick(POINT p) { return "move " + Point(p.x, p.y) + "\nwait 300\n"; }
    static HWND Shown(HWND picker) { return (HWND)GetWindowWord(picker, 0); }
};

TEST_F(InspectSession, PickerFramesTheWindowUnderTheCursorAndFollowsIt) {
    Start({"hello", "ticker"});
    HWND picker = OpenPicker();
    ASSERT_NE(picker, 0);
    // As the Window command makes it: an overlapped window over all others, knowing the main window.
    char title[32];
    GetWindowText(picker, title, sizeof title);
    EXPECT_STREQ(title, "Informations");
    RECT at;
    GetWindowRect(picker, &at);
    EXPECT_EQ((std::array<int, 4>{at.left, at.top, at.right - at.left, at.bottom - at.top}),
              (std::array<int, 4>{100, 160, 400, 250}));
    EXPECT_EQ(GetWindowLong(picker, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_TRUE(GetWindowLong(picker, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetParent(picker), 0);
    EXPECT_EQ((HWND)GetWindowWord(picker, 4), main);
    EXPECT_EQ(GetCapture(), picker);
    EXPECT_EQ(Shown(picker), 0) << "over the main window: nothing yet";
    const Edges hello0 = HelloEdges(), ticker0 = TickerEdges();

    Do(MoveAndTick(kOverHello));
    EXPECT_EQ(Shown(picker), hello);
    ExpectFramed(HelloEdges(), hello0, "hello framed");

    Do(MoveAndTick(kOverTicker));
    EXPECT_EQ(Shown(picker), ticker);
    ExpectPlain(HelloEdges(), hello0, "hello's frame erased");
    ExpectFramed(TickerEdges(), ticker0, "ticker framed");

    // The log list and the main window's caption: nothing changes.
    Do(MoveAndTick({300, 130}) + MoveAndTick({330, 88}));
    EXPECT_EQ(Shown(picker), ticker);
    ExpectFramed(TickerEdges(), ticker0, "ticker still framed");
    EXPECT_EQ(GetCapture(), picker);
}

TEST_F(InspectSession, OverItsButtonsThePickerLetsTheMouseGoAndCancelWatchesNothing) {
    Start({"hello"});
    HWND picker = OpenPicker();
    ASSERT_NE(picker, 0);
    const Edges hello0 = HelloEdges();
    Do(MoveAndTick(kOverHello));
    ASSERT_EQ(Shown(picker), hello);

    POINT cancel{285, 191};
    ClientToScreen(picker, &cancel);
    Do(MoveAndTick(cancel));
    EXPECT_EQ(GetCapture(), 0);
    Do("click\nwait 300\n");
    EXPECT_FALSE(IsWindow(picker));
    // Closing erases nothing, and nothing is watched.
    ExpectFramed(HelloEdges(), hello0, "frame left on the screen");
    Do(ClickInto(hello, 20, 20) + "key A\n");
    EXPECT_EQ(Count(), 0) << AllLines();
}

TEST_F(InspectSession, AClickFreezesThePickerOnItsWindowWithoutReachingIt) {
    Start({"hello", "ticker"});
    HWND picker = OpenPicker();
    ASSERT_NE(picker, 0);
    const Edges hello0 = HelloEdges(), ticker0 = TickerEdges();
    Do(MoveAndTick(kOverHello) + "click\nwait 300\n");
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_NE(GetActiveWindow(), hello) << "the click went to the picker";
    ExpectPlain(HelloEdges(), hello0, "the release erases the frame");

    // Frozen: the timer no longer follows the cursor.
    Do(MoveAndTick(kOverTicker) + "wait 500\n");
    EXPECT_EQ(Shown(picker), hello);
    ExpectPlain(TickerEdges(), ticker0, "no frame on ticker");

    Do(ClickItem(picker, 1));
    EXPECT_FALSE(IsWindow(picker));
    Do(ClickInto(hello, 20, 20) + "key A\n");
    EXPECT_GE(CountOf("WM_KEYDOWN"), 1) << AllLines();
}

TEST_F(InspectSession, TwoPickersTakeTurnsWithTheCaptureAndShareOneFrame) {
    Start({"hello", "ticker"});
    HWND first = OpenPicker();
    ASSERT_NE(first, 0);
    // Over the first picker the capture goes, so that the main window can be clicked again.
    Do(MoveAndTick({300, 250}));
    HWND second = OpenPicker();
    ASSERT_NE(second, 0);
    ASSERT_NE(second, first);
    EXPECT_TRUE(IsWindow(first));
    EXPECT_EQ(GetCapture(), second);

    const Edges hello0 = HelloEdges(), ticker0 = TickerEdges();
    Do(MoveAndTick(kOverHello));
    // Both timers run on the same state: the window is framed once, not inverted back by the other.
    ExpectFramed(HelloEdges(), hello0, "hello framed once");
    EXPECT_TRUE(Shown(first) == hello || Shown(second) == hello);
    Do(MoveAndTick(kOverTicker));
    ExpectPlain(HelloEdges(), hello0, "hello erased");
    ExpectFramed(TickerEdges(), ticker0, "ticker framed once");
}

class PopupSession : public InspectSession {
  protected:
    // HELLO watched through the picker, and a few of its messages in the log.
    void SetUp() override {
        Start({"hello"});
        HWND picker = OpenPicker();
        ASSERT_NE(picker, 0);
        Do(MoveAndTick(kOverHello) + "click\nwait 300\n" + ClickItem(picker, 1));
        Do(ClickInto(hello, 20, 20) + "key A\nkey B\n");
        // Spy Off keeps the lines where they are from now on.
        Do(ActivateMain() + kSpyOff);
        ASSERT_GE(Count(), 3) << AllLines();
    }
    static HWND ThePopup() { return FindWindow("MXShowMessage", nullptr); }
    // The first line in view: the log keeps its newest line in view, so the first lines have gone up.
    int TopLine() { return static_cast<INT>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
    int ItemHeight() { return static_cast<INT>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)); }
    // The screen y of the bottom of a visible line.
    int LineBottom(int line) {
        POINT p{0, static_cast<INT>((line - SendMessage(list, LB_GETTOPINDEX, 0, 0) + 1) * ItemHeight())};
        ClientToScreen(list, &p);
        return p.y;
    }
    // At its right: HELLO, active since the keys, covers the left of the main window.
    std::string ClickLine(int line) {
        return ClickInto(list, 180,
                         static_cast<int>((line - SendMessage(list, LB_GETTOPINDEX, 0, 0)) * ItemHeight() +
                                          ItemHeight() / 2));
    }
};

TEST_F(PopupSession, OpensBesideTheLogSizedToItsDetailWithItsBevels) {
    const int line = TopLine();
    Do(ClickLine(line));
    HWND popup = ThePopup();
    ASSERT_NE(popup, 0) << report.str();
    RECT r, m;
    GetWindowRect(popup, &r);
    GetWindowRect(main, &m);
    EXPECT_EQ(r.left, m.right);
    EXPECT_EQ(r.top, LineBottom(line));

    const std::string detail = Detail(line);
    HDC dc = GetWindowDC(popup);
    RECT measured{0, 0, 200, 200};
    if (!detail.empty())
        DrawText(dc, detail.c_str(), static_cast<INT>(detail.size()), &measured, DT_CALCRECT);
    ReleaseDC(popup, dc);
    int width = measured.right + 40;
    width = width < 150 ? 150 : width > 250 ? 250 : width;
    EXPECT_EQ(r.right - r.left, width) << detail;
    EXPECT_EQ(r.bottom - r.top, measured.bottom + 60) << detail;

    // Left and top: the black border, the raised bevel's light side, the panel, the sunken bevel's dark
    // side. (Its right side lies past the screen's edge.)
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), panel = RGB(192, 192, 192),
                   dark = RGB(80, 80, 80);
    const std::array<COLORREF, 6> across{black, white, panel, panel, dark, panel};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(At(r.left + i, r.top + 30), across[i]) << "left, pixel " << i;
        EXPECT_EQ(At(r.left + 60, r.top + i), across[i]) << "top, pixel " << i;
    }
    // Its text is drawn inside.
    int ink = 0;
    for (int y = r.top + 5; y < r.top + 5 + measured.bottom; ++y)
        for (int x = r.left + 5; x < 640 && x < r.right - 5; ++x)
            ink += At(x, y) != panel;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(GetFocus(), list);
}

TEST_F(PopupSession, ArrowKeysMoveThroughTheLogWithThePopupFollowingEnterClosesItInThePopupOnly) {
    const int line = TopLine();
    Do(ClickLine(line));
    HWND first = ThePopup();
    ASSERT_NE(first, 0);
    Do("key Down\n");
    HWND second = ThePopup();
    ASSERT_NE(second, 0);
    EXPECT_FALSE(IsWindow(first) && first != second) << "one popup at a time";
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), line + 1);
    RECT r;
    GetWindowRect(second, &r);
    EXPECT_EQ(r.top, LineBottom(line + 1));

    // Enter in the list leaves it open; Enter in the popup closes it.
    Do("key Enter\n");
    EXPECT_TRUE(IsWindow(second));
    Do("move " + Point(r.left + 20, r.top + 20) + "\nclick\nwait 300\nkey Escape\n");
    EXPECT_TRUE(IsWindow(second));
    Do("key Enter\n");
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(ThePopup(), 0);
}

} // namespace

namespace {

// With all windows watched the popup's own messages are logged as it opens, and a small line limit
// drops the line it shows at once; Clear Window then frees every line. The popup goes on showing its
// text, the same as before.
TEST_F(InspectSession, PopupKeepsItsTextWhenItsLineIsDroppedOrCleared) {
    Start({"hello"});
    Do(ActivateMain() + kOptions);
    HWND dialog = Window("Options");
    ASSERT_NE(dialog, 0) << report.str();
    Do(TypeInto(dialog, 1006, "3") + ClickItem(dialog, 1));
    Do(ActivateMain() + kAllWindows + ClickInto(hello, 20, 20) + "key A\n");
    ASSERT_GE(Count(), 3) << AllLines();

    const int item = static_cast<INT>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    Do(ClickInto(list, 180, item / 2));
    HWND popup = FindWindow("MXShowMessage", nullptr);
    ASSERT_NE(popup, 0) << report.str();
    // The text it shows, through the far pointer in its window long.
    auto shownText = [&] {
        char text[512] = "";
        win16::FarReadText(static_cast<SEGPTR>(GetWindowLong(popup, 0)), text, 511);
        return std::string(text);
    };
    auto repainted = [&] {
        InvalidateRect(popup, nullptr, TRUE);
        Do("wait 100\n");
        RECT r;
        GetWindowRect(popup, &r);
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom && y < 480; ++y)
            for (int x = r.left; x < r.right && x < 640; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    // Its line went while it opened.
    const std::string detail = shownText();
    EXPECT_FALSE(detail.empty());
    const std::vector<COLORREF> shown = repainted();
    EXPECT_NE(std::count(shown.begin(), shown.end(), RGB(0, 0, 0)), 0);

    Do(ActivateMain() + kClearWindow);
    ASSERT_TRUE(IsWindow(popup));
    EXPECT_EQ(shownText(), detail);
    EXPECT_TRUE(repainted() == shown) << "the same text after Clear Window";
    EXPECT_NE(FindWindow("MXWindowsInfo", nullptr), 0);
    for (const auto& p : system.programs())
        EXPECT_TRUE(p.wentWell) << p.module << " " << p.how;
}

// With all windows watched, closing the old popup logs its last messages, and each new line takes the
// selection: the new popup still shows the line that was clicked, beside the place it was clicked.
TEST_F(InspectSession, WatchedPopupsGiveWayToTheLineClicked) {
    Start({"hello"});
    Do(ActivateMain() + kAllWindows + ClickInto(hello, 20, 20) + "key A\nkey B\n");
    Do(ActivateMain());
    const int item = static_cast<INT>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    auto shownText = [&] {
        char text[512] = "";
        HWND popup = FindWindow("MXShowMessage", nullptr);
        win16::FarReadText(static_cast<SEGPTR>(GetWindowLong(popup, 0)), text, 511);
        return std::string(text);
    };
    for (int row : {2, 5}) {
        const int line = static_cast<INT>(SendMessage(list, LB_GETTOPINDEX, 0, 0)) + row;
        const std::string detail = Detail(line);
        POINT bottom{0, static_cast<INT>((row + 1) * item)};
        ClientToScreen(list, &bottom);
        Do(ClickInto(list, 180, row * item + item / 2));
        HWND popup = FindWindow("MXShowMessage", nullptr);

        ASSERT_NE(popup, 0) << report.str();
        EXPECT_EQ(shownText(), detail) << "row " << row;
        RECT r;
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.top, bottom.y) << "row " << row;
    }
}

} // namespace
