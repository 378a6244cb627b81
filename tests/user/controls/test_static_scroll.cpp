// Static controls (colours asked before painting, the pointer passing through, icons) and scroll bars
// (presses on arrows, page areas and the thumb as WM_VSCROLL/WM_HSCROLL with the control in lParam, the
// functions that set the range and position).
#include "controls_fixture.h"

using namespace controlstest;

namespace {

class Static : public ControlTest {};

TEST_F(Static, TextStylesAskForStaticColours) {
    for (DWORD style : {SS_LEFT, SS_CENTER, SS_RIGHT, SS_SIMPLE, SS_LEFTNOWORDWRAP}) {
        HWND s = make("static", "&Label", style, 10, 10, 100, 20);
        recorder.clear();
        InvalidateRect(s, nullptr, TRUE);
        UpdateWindow(s);
        auto asked = recorder.of(WM_CTLCOLOR);
        ASSERT_EQ(asked.size(), 1u) << style;
        EXPECT_EQ(asked[0].lParam, MAKELPARAM(s, CTLCOLOR_STATIC));
        DestroyWindow(s);
    }
    // Rectangles and frames paint in the window colours without asking.
    HWND frame = make("static", "", SS_BLACKFRAME, 10, 10, 100, 20);
    recorder.clear();
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    EXPECT_TRUE(recorder.of(WM_CTLCOLOR).empty());
}

TEST_F(Static, ThePointerPassesThrough) {
    HWND s = make("static", "text", SS_LEFT, 0, 0, 100, 20);
    EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, MAKELPARAM(5, 5)), HTTRANSPARENT);
    EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(Static, IconsComeFromTheirNameAndFromStmSetIcon) {
    HWND s = make("static", "", SS_ICON, 10, 10, 5, 5);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), 0);
    HICON icon = LoadIcon(0, MAKEINTRESOURCE(IDI_HAND));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(SendMessage(s, STM_SETICON, icon, 0), 0);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), icon);
}

TEST_F(Static, TextChangesShowAtOnce) {
    HWND s = make("static", "before", SS_LEFT, 10, 10, 100, 20);
    SetWindowText(s, "after");
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(s, &update, FALSE));
}

class ScrollBar : public ControlTest {
  protected:
    HWND bar = 0;
    // A vertical bar 16 wide and 160 tall at (100, 0): arrows 16 tall at each end.
    HWND makeBar(DWORD style = SBS_VERT) {
        bar = make("scrollbar", "", style, 100, 0, 16, 160);
        SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
        return bar;
    }
    std::vector<std::pair<WORD, WORD>> scrolls(UINT message = WM_VSCROLL) {
        std::vector<std::pair<WORD, WORD>> out; // code, position
        for (const auto& h : recorder.of(message)) {
            EXPECT_EQ(HIWORD(h.lParam), bar);
            out.emplace_back(h.wParam, LOWORD(h.lParam));
        }
        return out;
    }
};

TEST_F(ScrollBar, RangeAndPositionAreClamped) {
    makeBar();
    struct Case {
        INT set;
        INT expected;
    };
    const Case cases[] = {{50, 50}, {-5, 0}, {150, 100}, {100, 100}};
    for (const Case& c : cases) {
        SetScrollPos(bar, SB_CTL, c.set, TRUE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected) << c.set;
    }
    SetScrollRange(bar, SB_CTL, 20, 10, TRUE); // given the wrong way round
    INT lo = 0, hi = 0;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 15, FALSE), 20); // answers the old position
    // A window that is no scroll bar has no SB_CTL.
    EXPECT_EQ(GetScrollPos(parent, SB_CTL), 0);
    EXPECT_EQ(GetScrollPos(0, SB_VERT), 0);
}

TEST_F(ScrollBar, PressesReportTheirPart) {
    makeBar();
    SetScrollPos(bar, SB_CTL, 50, FALSE);
    struct Case {
        INT y;
        WORD code;
    };
    const Case cases[] = {{5, SB_LINEUP}, {155, SB_LINEDOWN}, {30, SB_PAGEUP}, {140, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        recorder.clear();
        click(108, c.y);
        auto got = scrolls();
        ASSERT_EQ(got.size(), 2u) << c.y;
        EXPECT_EQ(got[0].first, c.code) << c.y;
        EXPECT_EQ(got[1].first, SB_ENDSCROLL);
        EXPECT_EQ(GetCapture(), 0);
    }
}

TEST_F(ScrollBar, HeldArrowRepeatsWhileThePointerStaysOnIt) {
    makeBar();
    SetScrollPos(bar, SB_CTL, 50, FALSE);
    press(108, 155);
    user.advanceClock(400); // the first repeat waits longer
    pump();
    user.advanceClock(100);
    pump();
    moveTo(108, 80); // off the arrow: no repeats
    user.advanceClock(100);
    pump();
    release();
    auto got = scrolls();
    std::vector<WORD> codes;
    for (auto& g : got)
        codes.push_back(g.first);
    EXPECT_EQ(codes, (std::vector<WORD>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBar, ThumbDragTracksThenSetsThePosition) {
    makeBar();
    SetScrollPos(bar, SB_CTL, 0, FALSE);
    // The thumb sits just below the top arrow; track length is 160 - 3 * 16 = 112 pixels for 0..100.
    press(108, 16 + 8);
    moveTo(108, 16 + 8 + 56);
    release();
    auto got = scrolls();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, SB_THUMBTRACK);
    EXPECT_EQ(got[0].second, 50);
    EXPECT_EQ(got[1], (std::pair<WORD, WORD>{SB_THUMBPOSITION, 50}));
    EXPECT_EQ(got[2].first, SB_ENDSCROLL);
}

TEST_F(ScrollBar, HorizontalBarsSendHScroll) {
    bar = make("scrollbar", "", SBS_HORZ, 0, 100, 160, 16);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    click(155, 108);
    auto got = scrolls(WM_HSCROLL);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, SB_LINERIGHT);
}

TEST_F(ScrollBar, KeysScrollAndDisabledArrowsDoNothing) {
    makeBar(SBS_VERT | WS_TABSTOP);
    SetScrollPos(bar, SB_CTL, 50, FALSE);
    SetFocus(bar);
    recorder.clear();
    key(VK_NEXT);
    key(VK_HOME);
    auto got = scrolls();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].first, SB_PAGEDOWN);
    EXPECT_EQ(got[2].first, SB_TOP);
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_RTDN));
    recorder.clear();
    click(108, 155);
    EXPECT_TRUE(scrolls().empty());
    click(108, 5);
    EXPECT_EQ(scrolls().size(), 2u);
}

TEST_F(ScrollBar, WindowBarsKeepTheirOwnNumbers) {
    HWND w = make("static", "", SS_LEFT | WS_VSCROLL | WS_HSCROLL, 0, 0, 100, 100);
    SetScrollRange(w, SB_VERT, 0, 30, FALSE);
    SetScrollRange(w, SB_HORZ, 0, 8, FALSE);
    SetScrollPos(w, SB_VERT, 12, TRUE);
    SetScrollPos(w, SB_HORZ, 99, TRUE);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 12);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), 8);
    // The numbers go with the window; a new window on the same handle starts afresh.
    DestroyWindow(w);
    HWND again = make("static", "", SS_LEFT | WS_VSCROLL, 0, 0, 100, 100);
    if (again == w) {
        EXPECT_EQ(GetScrollPos(again, SB_VERT), 0);
    }
}

TEST_F(ScrollBar, AnOrdinaryWindowsNumbersGoWithIt) {
    HWND w = CreateWindow("ControlParent", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, 0, 0, 0, 0);
    SetScrollRange(w, SB_VERT, 0, 30, FALSE);
    SetScrollPos(w, SB_VERT, 12, FALSE);
    ASSERT_EQ(GetScrollPos(w, SB_VERT), 12);
    DestroyWindow(w);
    HWND again = CreateWindow("ControlParent", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, 0, 0, 0, 0);
    ASSERT_EQ(again, w); // the freed handle is the next one given out
    EXPECT_EQ(GetScrollPos(again, SB_VERT), 0);
    DestroyWindow(again);
}

} // namespace
