// A window's own scroll bars come and go: SetScrollRange with an empty range hides one and a real range
// shows it, ShowScrollBar does either; the client area gives up or takes back the bar's room and the
// window hears WM_NCCALCSIZE, then WM_SIZE. Lists show their bar only while their items overflow
// (unless LBS_DISABLENOSCROLL keeps it), the combo box's dropped list too; the edit keeps its bar.
#include <string>
#include <vector>

#include "controls_fixture.h"

using namespace controlstest;

namespace {

struct FrameEvent {
    UINT message = 0;
    INT cx = 0, cy = 0; // WM_SIZE's new client size
    bool operator==(const FrameEvent&) const = default;
};
inline std::vector<FrameEvent> frameEvents;

LRESULT CALLBACK BarsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) frameEvents.push_back({message});
    if (message == WM_SIZE)
        frameEvents.push_back({message, static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowBars : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = BarsProc;
        wc.lpszClassName = "Bars";
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        cx = GetSystemMetrics(SM_CXVSCROLL);
        cy = GetSystemMetrics(SM_CYHSCROLL);
    }
    static SIZE clientOf(HWND hwnd) {
        RECT r{};
        GetClientRect(hwnd, &r);
        return SIZE{static_cast<INT>(r.right), static_cast<INT>(r.bottom)};
    }
    static DWORD barsOf(HWND hwnd) {
        return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL);
    }
    INT cx = 0, cy = 0;
};

enum class Call { Range, Show };
struct Step {
    Call call;
    INT bar;
    INT a, b; // Range: min, max; Show: the flag
};

TEST_F(WindowBars, RangesAndShowScrollBarLayTheFrameOut) {
    struct Case {
        const char* what;
        DWORD style;
        std::vector<Step> steps;
        DWORD bars;        // what the style says afterwards
        bool vroom, hroom; // the client area gave up the bar's room
        bool resized;      // WM_SIZE after WM_NCCALCSIZE
    };
    const Case cases[] = {
        {"an empty range hides", WS_VSCROLL, {{Call::Range, SB_VERT, 0, 0}}, 0, false, false, true},
        {"min == max anywhere hides", WS_HSCROLL, {{Call::Range, SB_HORZ, 7, 7}}, 0, false, false, true},
        {"a real range keeps it",
         WS_VSCROLL,
         {{Call::Range, SB_VERT, 0, 10}},
         WS_VSCROLL,
         true,
         false,
         false},
        {"a real range shows it", 0, {{Call::Range, SB_VERT, 0, 10}}, WS_VSCROLL, true, false, true},
        {"hidden, then shown again",
         WS_VSCROLL,
         {{Call::Range, SB_VERT, 0, 0}, {Call::Range, SB_VERT, 0, 5}},
         WS_VSCROLL,
         true,
         false,
         true},
        {"one of two goes",
         WS_VSCROLL | WS_HSCROLL,
         {{Call::Range, SB_VERT, 3, 3}},
         WS_HSCROLL,
         false,
         true,
         true},
        {"the range reversed is still a range",
         0,
         {{Call::Range, SB_HORZ, 9, 2}},
         WS_HSCROLL,
         false,
         true,
         true},
        {"ShowScrollBar hides", WS_VSCROLL, {{Call::Show, SB_VERT, FALSE, 0}}, 0, false, false, true},
        {"ShowScrollBar shows both",
         0,
         {{Call::Show, SB_BOTH, TRUE, 0}},
         WS_VSCROLL | WS_HSCROLL,
         true,
         true,
         true},
        {"ShowScrollBar on a shown bar does nothing",
         WS_VSCROLL,
         {{Call::Show, SB_VERT, TRUE, 0}},
         WS_VSCROLL,
         true,
         false,
         false},
        {"shown by ShowScrollBar with an empty range",
         0,
         {{Call::Show, SB_VERT, TRUE, 0}},
         WS_VSCROLL,
         true,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = CreateWindow("Bars", "", WS_POPUP | WS_VISIBLE | c.style, 0, 0, 100, 80, 0, 0, 0, 0);
        pump();
        frameEvents.clear();
        for (const Step& s : c.steps)
            if (s.call == Call::Range)
                SetScrollRange(w, s.bar, s.a, s.b, TRUE);
            else
                ShowScrollBar(w, s.bar, s.a);
        pump();
        EXPECT_EQ(barsOf(w), c.bars);
        const SIZE client = clientOf(w);
        const SIZE expected{static_cast<INT>(c.vroom ? 100 - cx : 100),
                            static_cast<INT>(c.hroom ? 80 - cy : 80)};
        EXPECT_EQ(client.cx, expected.cx);
        EXPECT_EQ(client.cy, expected.cy);
        ASSERT_FALSE(frameEvents.empty() && c.resized);
        if (c.resized) {
            EXPECT_EQ(frameEvents.front().message, static_cast<UINT>(WM_NCCALCSIZE));
            EXPECT_EQ(frameEvents.back(), (FrameEvent{WM_SIZE, expected.cx, expected.cy}));
        } else {
            EXPECT_TRUE(frameEvents.empty());
        }
        // What the frame says agrees: a point where the bar was is the client's once it went.
        POINT edge{95, 40};
        EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)),
                  c.vroom ? HTVSCROLL : HTCLIENT);
        DestroyWindow(w);
    }
}

TEST_F(WindowBars, AHiddenBarKeepsItsNumbers) {
    HWND w = CreateWindow("Bars", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 80, 0, 0, 0, 0);
    SetScrollRange(w, SB_VERT, 0, 20, FALSE);
    SetScrollPos(w, SB_VERT, 12, FALSE);
    ShowScrollBar(w, SB_VERT, FALSE);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 12);
    ShowScrollBar(w, SB_VERT, TRUE);
    INT lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 20);
    DestroyWindow(w);
}

// ---- the controls that scroll their own content

class ContentBars : public WindowBars {
  protected:
    HWND list = 0;
    // 16 pixels a line in the system font: 10 lines fill 160 pixels.
    void add(int n) {
        for (int i = 0; i < n; ++i)
            SendMessage(list, LB_ADDSTRING, 0, FarString("line " + std::to_string(i)).lp());
    }
    bool barShown() const { return (barsOf(list) & WS_VSCROLL) != 0; }
    INT width() const { return clientOf(list).cx; }
    INT rangeMax() const {
        INT lo = 0, hi = 0;
        GetScrollRange(list, SB_VERT, &lo, &hi);
        return hi;
    }
};

TEST_F(ContentBars, AListShowsItsBarOnlyWhileItsItemsOverflow) {
    list = make("listbox", "", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 200, 160);
    ASSERT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 16);
    EXPECT_FALSE(barShown()); // empty: nothing to scroll
    EXPECT_EQ(width(), 200);
    add(10);
    EXPECT_FALSE(barShown()) << "ten lines fill the list exactly";
    add(1);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(width(), 200 - cx);
    EXPECT_EQ(rangeMax(), 1);
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(width(), 200);
    add(30);
    SendMessage(list, LB_SETTOPINDEX, 25, 0);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(GetScrollPos(list, SB_VERT), SendMessage(list, LB_GETTOPINDEX, 0, 0));
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(width(), 200);
    // The list draws its items across the width it has now.
    add(2);
    FarString buffer("", sizeof(RECT));
    ASSERT_NE(SendMessage(list, LB_GETITEMRECT, 0, buffer.lp()), LB_ERR);
    EXPECT_EQ(FarPtr<RECT>(buffer.ptr()).read().right, 200);
}

TEST_F(ContentBars, DisableNoScrollKeepsTheBarGreyed) {
    list = make("listbox", "", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL, 0, 0, 200, 160);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(width(), 200 - cx);
    EXPECT_EQ(rangeMax(), 0); // grey arrows, no thumb
    add(15);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(rangeMax(), 5);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(width(), 200 - cx);
    EXPECT_EQ(rangeMax(), 0);
}

TEST_F(ContentBars, AListWithoutTheStyleNeverGetsABar) {
    list = make("listbox", "", LBS_NOINTEGRALHEIGHT, 0, 0, 200, 160);
    add(30);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(width(), 200);
}

TEST_F(ContentBars, AComboBoxsDroppedListFollowsItsItems) {
    struct Case {
        DWORD style;
        int items;
        bool bar;
    };
    const Case cases[] = {
        {0, 3, false},
        {0, 20, true},
        {CBS_DISABLENOSCROLL, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, style " << c.style);
        HWND combo = make("combobox", "", CBS_DROPDOWNLIST | WS_VSCROLL | c.style, 10, 10, 150, 120);
        for (int i = 0; i < c.items; ++i)
            SendMessage(combo, CB_ADDSTRING, 0, FarString("item " + std::to_string(i)).lp());
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        pump();
        list = FindWindow("ComboLBox", nullptr);
        ASSERT_NE(list, 0);
        EXPECT_EQ(barShown(), c.bar);
        RECT frame{};
        GetWindowRect(list, &frame);
        EXPECT_EQ(width(), frame.right - frame.left - 2 - (c.bar ? cx : 0)); // inside its border
        SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
        DestroyWindow(combo);
        pump();
    }
}

TEST_F(ContentBars, AMultilineEditKeepsItsBar) {
    HWND edit = make("edit", "", ES_MULTILINE | WS_VSCROLL, 0, 0, 200, 100);
    SetWindowText(edit, "one line");
    EXPECT_TRUE(barsOf(edit) & WS_VSCROLL);
    EXPECT_EQ(clientOf(edit).cx, 200 - cx);
    INT lo = -1, hi = -1;
    GetScrollRange(edit, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, lo); // nothing to scroll: grey arrows, no thumb
}

} // namespace
