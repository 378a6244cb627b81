// The list box as the spy's log and a dialog's list use it: items and their 32-bit data through LB_
// messages with far texts, the answers for bad indices and full lists, user selections that notify and
// set ones that do not, keyboard hooks for the owner, and the owner-draw records.
#include "controls_fixture.h"
#include "user/controls/list_box.h"

using namespace controlstest;

namespace {

class ListBox : public ControlTest {
  protected:
    HWND list = 0;
    // 16 pixels a line in the system font: 10 lines show in 160 pixels.
    // The screen's top-left 216 x 150 pixels: a 150-pixel list with its scroll bar, row by row.
    std::vector<win16::gdi::Pixel> screenTopLeft() {
        const auto& screen = gdi.screen();
        std::vector<win16::gdi::Pixel> out;
        for (int y = 0; y < 150; ++y)
            out.insert(out.end(), screen.row(y), screen.row(y) + 216);
        return out;
    }
    HWND makeList(DWORD style, INT height = 160) {
        list = make("listbox", "", style, 0, 0, 200, height);
        return list;
    }
    LRESULT add(const std::string& text, UINT message = LB_ADDSTRING, WPARAM wParam = 0) {
        FarString s(text);
        return SendMessage(list, message, wParam, s.lp());
    }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(list, message, wParam, lParam);
    }
    std::string textOf(INT index) {
        FarString buffer("", 300);
        LRESULT n = send(LB_GETTEXT, static_cast<WPARAM>(index), buffer.lp());
        return n < 0 ? "<err>" : buffer.text();
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (INT i = 0; i < send(LB_GETCOUNT); ++i)
            out.push_back(textOf(i));
        return out;
    }
    INT itemHeight() { return static_cast<INT>(send(LB_GETITEMHEIGHT)); }
};

TEST_F(ListBox, ItemsAndDataThroughMessages) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
    EXPECT_EQ(add("first"), 0);
    EXPECT_EQ(add("second"), 1);
    EXPECT_EQ(add("inserted", LB_INSERTSTRING, 1), 1);
    EXPECT_EQ(add("", LB_ADDSTRING), 3); // an empty line is still a line
    EXPECT_EQ(texts(), (std::vector<std::string>{"first", "inserted", "second", ""}));
    EXPECT_EQ(send(LB_GETTEXTLEN, 2), 6);

    // Item data is a full 32-bit value (the log keeps far pointers there).
    EXPECT_EQ(send(LB_SETITEMDATA, 2, static_cast<LPARAM>(0x8123ABCDu)), LB_OKAY);
    EXPECT_EQ(static_cast<DWORD>(send(LB_GETITEMDATA, 2)), 0x8123ABCDu);
    EXPECT_EQ(send(LB_GETITEMDATA, 0), 0);

    EXPECT_EQ(send(LB_DELETESTRING, 0), 3); // the count left
    EXPECT_EQ(static_cast<DWORD>(send(LB_GETITEMDATA, 1)), 0x8123ABCDu);
    EXPECT_EQ(send(LB_RESETCONTENT), 0);
    EXPECT_EQ(send(LB_GETCOUNT), 0);
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(recorder.codes(list).empty()); // none of this is the user's doing
}

TEST_F(ListBox, BadIndicesAnswerLbErr) {
    makeList(0);
    add("only");
    FarString buffer("", 16);
    RECT r{};
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {LB_GETTEXT, 1, buffer.lp()}, {LB_GETTEXTLEN, 5, 0},
        {LB_GETITEMDATA, 1, 0},       {LB_SETITEMDATA, 0xFFFF, 7},
        {LB_DELETESTRING, 1, 0},      {LB_DELETESTRING, 0xFFFF, 0},
        {LB_GETITEMRECT, 2, 0},       {LB_SETCURSEL, 1, 0},
        {LB_SETTOPINDEX, 3, 0},       {LB_GETSEL, 9, 0},
        {LB_INSERTSTRING, 3, 0},      {LB_SETSEL, 1, 0}, // not multiple-selection
        {LB_GETSELCOUNT, 0, 0},       {LB_SETCARETINDEX, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(c.message, c.wParam, c.lParam), LB_ERR) << std::hex << c.message;
    EXPECT_EQ(send(LB_GETCOUNT), 1);
    (void)r;
}

TEST_F(ListBox, SortedListsOrderWithoutCase) {
    makeList(LBS_SORT);
    for (const char* t : {"delta", "Alpha", "charlie", "bravo", "alpha"})
        add(t);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Alpha", "alpha", "bravo", "charlie", "delta"}));
    // Searches: a prefix from after the start index, round the end; an exact text; none.
    FarString prefix("CH"), exact("bravo"), none("zulu");
    EXPECT_EQ(send(LB_FINDSTRING, 0xFFFF, prefix.lp()), 3);
    EXPECT_EQ(send(LB_FINDSTRING, 3, prefix.lp()), 3); // wrapped round to itself
    FarString a("a");
    EXPECT_EQ(send(LB_FINDSTRING, 1, a.lp()), 0);
    EXPECT_EQ(send(LB_FINDSTRINGEXACT, 0xFFFF, exact.lp()), 2);
    EXPECT_EQ(send(LB_FINDSTRING, 0xFFFF, none.lp()), LB_ERR);
    EXPECT_EQ(send(LB_SELECTSTRING, 0xFFFF, prefix.lp()), 3);
    EXPECT_EQ(send(LB_GETCURSEL), 3);
    EXPECT_TRUE(recorder.codes(list).empty());
}

TEST_F(ListBox, UnreadableTextsAndShortBuffersStayInBounds) {
    makeList(0);
    EXPECT_EQ(send(LB_ADDSTRING, 0, static_cast<LPARAM>(MAKELP(0x7FF0, 0))), LB_ERR); // no such segment
    EXPECT_EQ(send(LB_ADDSTRING, 0, 0), LB_ERR);
    // A text without its NUL before the end of the segment ends there.
    FarString unterminated("abc", 3);
    EXPECT_EQ(send(LB_ADDSTRING, 0, unterminated.lp()), 0);
    EXPECT_EQ(textOf(0), "abc");
    // A buffer shorter than the text is filled to its segment's end, never past it.
    add("a much longer line of text");
    FarString small("", 8);
    LRESULT n = send(LB_GETTEXT, 1, small.lp());
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 7);
    EXPECT_EQ(small.text(), std::string("a much longer line of text").substr(0, static_cast<std::size_t>(n)));
}

TEST_F(ListBox, FullListAnswersErrSpaceAndTellsTheParent) {
    makeList(LBS_NOTIFY);
    std::string big(16000, 'x');
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(add(big), i);
    EXPECT_EQ(add(big), LB_ERRSPACE);
    EXPECT_EQ(send(LB_GETCOUNT), 4);
    EXPECT_EQ(recorder.codes(list), std::vector<WORD>{static_cast<WORD>(LBN_ERRSPACE)});
    // Room comes back as lines go.
    send(LB_DELETESTRING, 0);
    EXPECT_EQ(add(big), 3);
}

TEST_F(ListBox, SetCurSelSelectsSilentlyAndScrollsIntoView) {
    makeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 30; ++i)
        add("line " + std::to_string(i));
    EXPECT_EQ(send(LB_SETCURSEL, 25), 25);
    EXPECT_EQ(send(LB_GETCURSEL), 25);
    INT top = static_cast<INT>(send(LB_GETTOPINDEX));
    INT visible = static_cast<INT>(160 / itemHeight());
    EXPECT_LE(top, 25);
    EXPECT_GT(top + visible, 25);
    // -1 clears the selection and answers LB_ERR, as Windows does.
    EXPECT_EQ(send(LB_SETCURSEL, 0xFFFF), LB_ERR);
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(recorder.codes(list).empty());

    RECT r{};
    FarString buffer("", sizeof(RECT));
    send(LB_SETTOPINDEX, 5);
    EXPECT_EQ(send(LB_GETITEMRECT, 7, buffer.lp()), LB_OKAY);
    r = FarPtr<RECT>(buffer.ptr()).read();
    EXPECT_EQ(r.top, 2 * itemHeight());
    EXPECT_EQ(r.bottom - r.top, itemHeight());
    EXPECT_EQ(r.left, 0);
}

TEST_F(ListBox, UserSelectionsNotifySelChange) {
    makeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 30; ++i)
        add("line " + std::to_string(i));
    INT h = itemHeight();
    INT page = static_cast<INT>(160 / h - 1);
    click(20, 2 * h + 3);
    EXPECT_EQ(send(LB_GETCURSEL), 2);
    EXPECT_EQ(GetFocus(), list);
    // Every notification is WM_COMMAND as Windows 3.1 packs it.
    auto commands = recorder.of(WM_COMMAND);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().wParam, 10);
    EXPECT_EQ(commands.front().lParam, MAKELPARAM(list, LBN_SETFOCUS));
    EXPECT_EQ(commands.back().lParam, MAKELPARAM(list, LBN_SELCHANGE));

    struct Case {
        BYTE vk;
        INT expected;
    };
    const Case cases[] = {
        {VK_DOWN, 3},
        {VK_UP, 2},
        {VK_END, 29},
        {VK_PRIOR, static_cast<INT>(29 - page)},
        {VK_HOME, 0},
        {VK_NEXT, page},
        {VK_RIGHT, static_cast<INT>(page + 1)},
        {VK_LEFT, page},
    };
    for (const Case& c : cases) {
        recorder.clear();
        key(c.vk);
        EXPECT_EQ(send(LB_GETCURSEL), c.expected) << int(c.vk);
        EXPECT_EQ(recorder.codes(list), std::vector<WORD>{LBN_SELCHANGE}) << int(c.vk);
    }
    // Home at the top changes nothing and says nothing.
    key(VK_HOME);
    recorder.clear();
    key(VK_HOME);
    EXPECT_TRUE(recorder.codes(list).empty());
}

TEST_F(ListBox, WithoutNotifyOnlyFocusIsTold) {
    makeList(LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 5; ++i)
        add("line");
    click(20, 5);
    key(VK_DOWN);
    doubleClick(20, 5);
    EXPECT_EQ(send(LB_GETCURSEL), 0);
    EXPECT_EQ(recorder.codes(list), std::vector<WORD>{LBN_SETFOCUS});
    SetFocus(parent);
    EXPECT_EQ(recorder.codes(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_KILLFOCUS}));
}

TEST_F(ListBox, DoubleClickNotifiesAfterTheSelection) {
    makeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 5; ++i)
        add("line");
    SetFocus(list);
    recorder.clear();
    doubleClick(20, itemHeight() + 2);
    EXPECT_EQ(recorder.codes(list), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBox, DragSelectsTheItemUnderThePointer) {
    makeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 5; ++i)
        add("line");
    INT h = itemHeight();
    press(20, 2);
    moveTo(20, h + 2);
    moveTo(20, 3 * h + 2);
    release();
    EXPECT_EQ(send(LB_GETCURSEL), 3);
    EXPECT_EQ(recorder.codes(list),
              (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ListBox, OwnerAnswersKeysWithWantKeyboardInput) {
    makeList(LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT);
    for (const char* t : {"apple", "banana", "cherry", "date", "elder"})
        add(t);
    SetFocus(list);
    struct Case {
        LRESULT answer;
        BYTE vk;
        INT expected; // LB_GETCURSEL after
    };
    const Case cases[] = {
        {-2, VK_DOWN, LB_ERR}, // the owner did it all
        {3, VK_DOWN, 3},       // the owner chose an item
        {-1, VK_DOWN, 4},      // the list's own handling
    };
    for (const Case& c : cases) {
        vkeyAnswer = c.answer;
        recorder.clear();
        key(c.vk);
        auto asked = recorder.of(WM_VKEYTOITEM);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].wParam, c.vk);
        EXPECT_EQ(asked[0].from(), list);
        EXPECT_EQ(send(LB_GETCURSEL), c.expected);
    }
    // Characters go to the owner as WM_CHARTOITEM; left to the list they choose by first letter.
    recorder.clear();
    key('C');
    ASSERT_EQ(recorder.of(WM_CHARTOITEM).size(), 1u);
    EXPECT_EQ(recorder.of(WM_CHARTOITEM)[0].wParam, 'c');
    EXPECT_EQ(send(LB_GETCURSEL), 2);
}

TEST_F(ListBox, OwnerDrawnFixedMeasuresOnceAndDrawsEachItem) {
    measuredHeight = 24;
    makeList(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 100);
    auto measured = recorder.of(WM_MEASUREITEM);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].measure.CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured[0].measure.CtlID, 10);
    EXPECT_EQ(measured[0].wParam, 10);
    EXPECT_EQ(itemHeight(), 24);
    // Without LBS_HASSTRINGS the "text" is the item's value.
    for (DWORD v : {0x11110000u, 0x22220000u, 0x33330000u})
        send(LB_ADDSTRING, 0, static_cast<LPARAM>(v));
    EXPECT_EQ(static_cast<DWORD>(send(LB_GETITEMDATA, 1)), 0x22220000u);
    recorder.clear();
    UpdateWindow(list);
    auto drawn = recorder.of(WM_DRAWITEM);
    ASSERT_EQ(drawn.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        const DRAWITEMSTRUCT& d = drawn[i].draw;
        EXPECT_EQ(d.CtlType, ODT_LISTBOX);
        EXPECT_EQ(d.CtlID, 10);
        EXPECT_EQ(d.itemID, i);
        EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(d.itemState, 0);
        EXPECT_EQ(d.hwndItem, list);
        EXPECT_EQ(d.rcItem.top, static_cast<INT>(24 * i));
        EXPECT_EQ(d.rcItem.bottom, static_cast<INT>(24 * i + 24));
        EXPECT_EQ(static_cast<DWORD>(d.itemData), 0x11110000u * (i + 1));
    }
    // A user selection redraws just the items that changed, with ODA_SELECT.
    recorder.clear();
    click(20, 24 + 5);
    bool selectedDrawn = false;
    for (const auto& h : recorder.of(WM_DRAWITEM))
        if (h.draw.itemID == 1 && h.draw.itemAction == ODA_SELECT && (h.draw.itemState & ODS_SELECTED))
            selectedDrawn = true;
    EXPECT_TRUE(selectedDrawn);
    // Deleting tells the owner what the item held.
    recorder.clear();
    send(LB_DELETESTRING, 2);
    auto deleted = recorder.of(WM_DELETEITEM);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].del.CtlType, ODT_LISTBOX);
    EXPECT_EQ(deleted[0].del.itemID, 2);
    EXPECT_EQ(deleted[0].del.hwndItem, list);
    EXPECT_EQ(static_cast<DWORD>(deleted[0].del.itemData), 0x33330000u);
    recorder.clear();
    DestroyWindow(list);
    EXPECT_EQ(recorder.of(WM_DELETEITEM).size(), 2u);
}

TEST_F(ListBox, OwnerDrawnVariableMeasuresEveryItem) {
    makeList(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
    for (UINT h : {10u, 30u, 15u}) {
        measuredHeight = h;
        add("item");
    }
    auto measured = recorder.of(WM_MEASUREITEM);
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[2].measure.itemID, 2);
    EXPECT_EQ(send(LB_GETITEMHEIGHT, 1), 30);
    FarString buffer("", sizeof(RECT));
    send(LB_GETITEMRECT, 2, buffer.lp());
    RECT r = FarPtr<RECT>(buffer.ptr()).read();
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.bottom, 55);
    EXPECT_EQ(textOf(1), "item"); // LBS_HASSTRINGS keeps the texts
}

TEST_F(ListBox, SortedOwnerDrawnValuesAskTheOwnerToCompare) {
    makeList(LBS_OWNERDRAWFIXED | LBS_SORT);
    for (DWORD v : {50u, 10u, 40u, 20u, 30u})
        send(LB_ADDSTRING, 0, static_cast<LPARAM>(v));
    std::vector<DWORD> order;
    for (INT i = 0; i < 5; ++i)
        order.push_back(static_cast<DWORD>(send(LB_GETITEMDATA, static_cast<WPARAM>(i))));
    EXPECT_EQ(order, (std::vector<DWORD>{10, 20, 30, 40, 50}));
    auto compared = recorder.of(WM_COMPAREITEM);
    ASSERT_FALSE(compared.empty());
    EXPECT_EQ(compared[0].compare.CtlType, ODT_LISTBOX);
    EXPECT_EQ(compared[0].compare.hwndItem, list);
    EXPECT_EQ(static_cast<DWORD>(compared[0].compare.itemData1), 10u); // the new item first
}

TEST_F(ListBox, PaintAsksTheParentForColours) {
    makeList(0);
    add("x");
    recorder.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    auto asked = recorder.of(WM_CTLCOLOR);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].from(), list);
    EXPECT_EQ(asked[0].code(), CTLCOLOR_LISTBOX);
    EXPECT_NE(asked[0].wParam, 0); // the DC about to be painted with
}

TEST_F(ListBox, IntegralHeightTrimsToWholeItems) {
    INT h = 0;
    {
        makeList(0, 100);
        h = itemHeight();
        RECT c{};
        GetClientRect(list, &c);
        EXPECT_EQ(c.bottom % h, 0);
        EXPECT_LE(c.bottom, 100);
        DestroyWindow(list);
    }
    makeList(LBS_NOINTEGRALHEIGHT, 100);
    RECT c{};
    GetClientRect(list, &c);
    EXPECT_EQ(c.bottom, 100);
    DestroyWindow(list);
    // A font given after creation, as a dialog gives it, refits the height to its items.
    makeList(0, 100);
    HFONT small = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                             VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    SendMessage(list, WM_SETFONT, small, FALSE);
    h = itemHeight();
    GetClientRect(list, &c);
    EXPECT_EQ(c.bottom % h, 0) << "item height " << h;
    DestroyWindow(list);
    DeleteObject(small);
}

TEST_F(ListBox, ScrollBarFollowsTheTopIndex) {
    makeList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 40; ++i)
        add("line");
    INT lo = 0, hi = 0;
    GetScrollRange(list, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 40 - 160 / itemHeight());
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(send(LB_GETTOPINDEX), 1 + (160 / itemHeight() - 1));
    EXPECT_EQ(GetScrollPos(list, SB_VERT), send(LB_GETTOPINDEX));
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(send(LB_GETTOPINDEX), hi);
}

TEST_F(ListBox, ClicksOnItsOwnScrollBarScrollIt) {
    makeList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 40; ++i)
        add("line");
    INT cx = GetSystemMetrics(SM_CXVSCROLL);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 200 - cx);          // the bar takes its room from the client area
    click(static_cast<INT>(200 - cx / 2), 155); // the down arrow
    EXPECT_EQ(send(LB_GETTOPINDEX), 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
    click(static_cast<INT>(200 - cx / 2), 120); // the page below the thumb
    EXPECT_EQ(send(LB_GETTOPINDEX), 1 + (160 / itemHeight() - 1));
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR); // scrolling selects nothing
}

TEST_F(ListBox, MultipleSelection) {
    makeList(LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 6; ++i)
        add("line");
    INT h = itemHeight();
    click(20, 1 * h + 2);
    click(20, 3 * h + 2);
    click(20, 1 * h + 2); // toggles back off
    EXPECT_EQ(send(LB_GETSELCOUNT), 1);
    EXPECT_EQ(send(LB_GETSEL, 3), 1);
    EXPECT_EQ(send(LB_SELITEMRANGE, TRUE, MAKELPARAM(4, 5)), LB_OKAY);
    FarString buffer("", 20);
    EXPECT_EQ(send(LB_GETSELITEMS, 10, buffer.lp()), 3);
    FarPtr<INT> items(buffer.ptr());
    EXPECT_EQ(static_cast<INT>(items[0]), 3);
    EXPECT_EQ(static_cast<INT>(items[2]), 5);
    EXPECT_EQ(send(LB_SETCURSEL, 1), LB_ERR);
}

TEST_F(ListBox, ExtendedSelectionWithShiftAndControl) {
    makeList(LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 8; ++i)
        add("line");
    INT h = itemHeight();
    auto selected = [&] {
        std::vector<INT> out;
        for (INT i = 0; i < 8; ++i)
            if (send(LB_GETSEL, static_cast<WPARAM>(i)) > 0) out.push_back(i);
        return out;
    };
    click(20, 1 * h + 2);
    EXPECT_EQ(selected(), std::vector<INT>{1});
    user.postKey(VK_SHIFT, 0x2A, true);
    click(20, 4 * h + 2);
    user.postKey(VK_SHIFT, 0x2A, false);
    pump();
    EXPECT_EQ(selected(), (std::vector<INT>{1, 2, 3, 4}));
    user.postKey(VK_CONTROL, 0x1D, true);
    click(20, 6 * h + 2);
    click(20, 2 * h + 2);
    user.postKey(VK_CONTROL, 0x1D, false);
    pump();
    EXPECT_EQ(selected(), (std::vector<INT>{1, 3, 4, 6}));
    key(VK_DOWN, true); // a range from the last anchor (2) to 3
    EXPECT_EQ(selected(), (std::vector<INT>{2, 3}));
    key(VK_END);
    EXPECT_EQ(selected(), std::vector<INT>{7});
    EXPECT_EQ(send(LB_GETSELCOUNT), 1);
}

// The spy's log: add a line, attach its data, drop the oldest past the limit, select the newest.
TEST_F(ListBox, BoundedLogKeepsItsNewestLines) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT);
    const INT limit = 400;
    for (DWORD n = 0; n < 450; ++n) {
        LRESULT index = add("message " + std::to_string(n));
        send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(n));
        if (index > limit) {
            send(LB_DELETESTRING, 0);
            --index;
        }
        send(LB_SETCURSEL, static_cast<WPARAM>(index));
    }
    EXPECT_EQ(send(LB_GETCOUNT), limit + 1);
    EXPECT_EQ(send(LB_GETITEMDATA, 0), 49);
    EXPECT_EQ(send(LB_GETCURSEL), limit);
    EXPECT_EQ(textOf(limit), "message 449");
    EXPECT_TRUE(recorder.codes(list).empty());
}

// The log at its limit draws only what changed: a line added or dropped out of sight leaves nothing to
// paint, and whatever was painted along the way, the screen ends as a full repaint draws it.
TEST_F(ListBox, FirstClickIntoASortedListDrawsWhatARepaintDraws) {
    makeList(LBS_SORT | LBS_NOTIFY | WS_VSCROLL, 160);
    for (const char* t : {"pear", "apple", "fig", "cherry"})
        add(t);
    pump();
    const auto& screen = gdi.screen();
    auto pixels = [&] {
        std::vector<win16::gdi::Pixel> out;
        for (int y = 0; y < 160; ++y)
            out.insert(out.end(), screen.row(y), screen.row(y) + 200);
        return out;
    };
    click(20, 16 * 2 + 8); // the third line, with the list not yet focused
    pump();
    ASSERT_EQ(send(LB_GETCURSEL), 2);
    ASSERT_EQ(GetFocus(), list);
    std::vector<win16::gdi::Pixel> drawn = pixels();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    EXPECT_EQ(drawn, pixels()) << "no focus rectangle left on another line";
}

TEST_F(ListBox, BoundedLogDrawsWhatAFullRepaintDraws) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 150); // 9 whole lines and part of one
    const auto& screen = gdi.screen();
    auto pixels = [&] { return screenTopLeft(); };
    auto repainted = [&] {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        return pixels();
    };
    const INT limit = 20;
    for (DWORD n = 0; n < 40; ++n) {
        LRESULT index = add("message " + std::to_string(n));
        if (index > limit) {
            send(LB_DELETESTRING, 0);
            --index;
        }
        send(LB_SETCURSEL, static_cast<WPARAM>(index));
        // Painted after some steps only, as a program's loop gets to it.
        if (n % 3 == 0 || n % 7 == 0) pump();
    }
    pump();
    std::vector<win16::gdi::Pixel> drawn = pixels();
    EXPECT_EQ(drawn, repainted());

    // Out of sight: the top of the list on show, a line added at the end and one dropped there.
    send(LB_SETCURSEL, 0);
    pump();
    RECT pending{};
    add("below the view");
    EXPECT_FALSE(GetUpdateRect(list, &pending, FALSE));
    send(LB_DELETESTRING, static_cast<WPARAM>(send(LB_GETCOUNT) - 1));
    EXPECT_FALSE(GetUpdateRect(list, &pending, FALSE));
    // A line into the part on show, and a short list whose room below its lines shows the background.
    add("in view", LB_INSERTSTRING, 2);
    EXPECT_TRUE(GetUpdateRect(list, &pending, FALSE));
    pump();
    drawn = pixels();
    EXPECT_EQ(drawn, repainted());
    send(LB_SETCURSEL, 8); // highlighted where the short list has only its background
    pump();
    ASSERT_NE(screen.at(100, 140), win16::gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
    send(LB_RESETCONTENT);
    add("one");
    add("two");
    send(LB_SETCURSEL, 1);
    pump();
    drawn = pixels();
    EXPECT_EQ(drawn, repainted());
    EXPECT_EQ(screen.at(100, 140), win16::gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
}

// A log moves its rows only as far right as their texts reach: long lines scrolled over short ones and
// short over long, a selected or focused line among them, leave what a full repaint draws.
TEST_F(ListBox, LogOfLinesOfEveryLengthDrawsWhatAFullRepaintDraws) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 150);
    auto pixels = [&] { return screenTopLeft(); };
    auto repainted = [&] {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        return pixels();
    };
    // Now and then one long line, so that at times only the line going off the top is long.
    const char* shortOnes[] = {"i", "", "Mj", "a line", "W W"};
    int n = 0;
    auto log = [&](int count, int paintEvery, bool select) {
        for (int k = 0; k < count; ++k, ++n) {
            LRESULT index = add(n % 11 == 0 ? "WWWWWWWWW" : shortOnes[n % 5]);
            if (index > 20) {
                send(LB_DELETESTRING, 0);
                --index;
            }
            if (select) send(LB_SETCURSEL, static_cast<WPARAM>(index));
            if (k % paintEvery == 0) pump();
        }
        pump();
    };
    struct Phase {
        const char* name;
        int count, paintEvery;
        bool select, focused, spoilt;
    } phases[] = {
        {"filling", 30, 1, true, false, false},
        {"every other", 17, 2, true, false, false},
        {"selection stays put", 9, 1, false, false, false},
        {"spoilt at the right", 1, 1, true, false, true},
        {"focused", 13, 3, true, true, false},
        {"focused, every line", 11, 1, true, true, false},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        if (p.focused) SetFocus(list);
        if (!p.select) send(LB_SETCURSEL, 15); // a selected line in the middle, moved up by the log
        if (p.spoilt) {
            // Something drew over the right of some lines and left them to be painted.
            const RECT spoilt{150, 20, 183, 70};
            HDC dc = GetDC(list);
            FillRect(dc, &spoilt, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            ReleaseDC(list, dc);
            InvalidateRect(list, &spoilt, FALSE);
        }
        log(p.count, p.paintEvery, p.select);
        std::vector<win16::gdi::Pixel> drawn = pixels();
        EXPECT_EQ(drawn, repainted());
    }
}

// A log that scrolls while a window covers part of it moves only what shows: the cover's pixels stay
// where they are, and the lines under it are drawn when it goes, as a full repaint draws them.
TEST_F(ListBox, LogScrolledUnderACoverDrawsWhatAFullRepaintDraws) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 150);
    const auto& screen = gdi.screen();
    const RECT cover{40, 30, 120, 90};
    auto pixels = [&](bool withoutCover) {
        std::vector<win16::gdi::Pixel> out;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 216; ++x) {
                POINT p{static_cast<INT>(x), static_cast<INT>(y)};
                out.push_back(withoutCover && PtInRect(&cover, p) ? 0 : screen.at(x, y));
            }
        return out;
    };
    auto repainted = [&](bool withoutCover) {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        return pixels(withoutCover);
    };
    auto log = [&](int from, int to, int paintEvery) {
        for (int n = from; n < to; ++n) {
            LRESULT index = add("line " + std::to_string(n));
            if (index > 20) {
                send(LB_DELETESTRING, 0);
                --index;
            }
            send(LB_SETCURSEL, static_cast<WPARAM>(index));
            if (n % paintEvery == 0) pump();
        }
        pump();
    };
    log(0, 30, 1);
    HWND popup = CreateWindow("static", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, cover.left, cover.top,
                              cover.right - cover.left, cover.bottom - cover.top, parent, 0, 0, 0);
    pump();
    const win16::gdi::Pixel black = screen.at(80, 60);
    for (int paintEvery : {1, 2, 5}) {
        log(30 * paintEvery, 30 * paintEvery + 17, paintEvery);
        SCOPED_TRACE(paintEvery);
        EXPECT_EQ(screen.at(80, 60), black);
        std::vector<win16::gdi::Pixel> drawn = pixels(true);
        EXPECT_EQ(drawn, repainted(true));
    }
    DestroyWindow(popup);
    pump();
    std::vector<win16::gdi::Pixel> drawn = pixels(false);
    EXPECT_EQ(drawn, repainted(false));
}

TEST_F(ListBox, LogInAnotherFontOfTheSameHeightDrawsEveryRowAnew) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 150);
    for (int n = 0; n < 12; ++n)
        add("line " + std::to_string(n));
    pump();
    auto pixels = [&] { return screenTopLeft(); };
    const std::vector<win16::gdi::Pixel> before = pixels();
    // The list's own font underlined: lines as high, drawn otherwise.
    const LRESULT height = send(LB_GETITEMHEIGHT);
    LOGFONT lf{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    HFONT other = CreateFontIndirect(&lf);
    ASSERT_NE(other, HFONT(0));
    send(WM_SETFONT, static_cast<WPARAM>(other), TRUE);
    ASSERT_EQ(send(LB_GETITEMHEIGHT), height);
    pump();
    const std::vector<win16::gdi::Pixel> drawn = pixels();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    ASSERT_NE(before, pixels()) << "the font draws otherwise";
    EXPECT_EQ(drawn, pixels());
    DestroyWindow(list);
    DeleteObject(other);
}

// A system colour changed under the brush the rows were drawn with: the next change of the log draws
// every row in the new colour, not only the rows that changed.
TEST_F(ListBox, LogAfterASystemColourChangeDrawsEveryRowAnew) {
    makeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 150);
    for (int n = 0; n < 30; ++n) {
        send(LB_SETCURSEL, static_cast<WPARAM>(add("line " + std::to_string(n))));
        pump();
    }
    const INT index = COLOR_WINDOW;
    const COLORREF was = GetSysColor(COLOR_WINDOW), tint = RGB(255, 255, 192);
    SetSysColors(1, &index, &tint);
    send(LB_SETCURSEL, static_cast<WPARAM>(add("after the change")));
    pump();
    const auto& screen = gdi.screen();
    EXPECT_EQ(screen.at(150, 4), win16::gdi::PixelFromColor(tint)); // the top row, moved by the scroll
    SetSysColors(1, &index, &was);
}

} // namespace
