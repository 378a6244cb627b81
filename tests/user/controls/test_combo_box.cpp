// Combo boxes of the three kinds: the list dropped and chosen from with the mouse and the keys, its
// notifications turned into CBN_ ones, the edit field's changes, CB_ messages passed to the list, and
// owner-drawn items reported as the combo box's.
#include <string>

#include "controls_fixture.h"

using namespace controlstest;

namespace {

class ComboBox : public ControlTest {
  protected:
    HWND combo = 0;
    HWND makeCombo(DWORD style, INT height = 120) {
        combo = make("combobox", "", style | WS_VSCROLL, 10, 10, 150, height);
        for (const char* t : {"one", "two", "three"})
            SendMessage(combo, CB_ADDSTRING, 0, FarString(t).lp());
        recorder.clear();
        return combo;
    }
    // A key as a dialog's message loop takes it: through IsDialogMessage for the parent.
    void dialogKey(BYTE vk) {
        user.postKey(vk, 0, true);
        user.postKey(vk, 0, false);
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
            if (!IsDialogMessage(parent, &m)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
    }
    std::string text() {
        char buffer[64] = {};
        GetWindowText(combo, buffer, sizeof buffer);
        return buffer;
    }
    RECT windowRect() {
        RECT r{};
        GetWindowRect(combo, &r);
        return r;
    }
    // The list's item height, through the combo box.
    INT itemHeight() { return static_cast<INT>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0)); }
    HWND list() {
        HWND found = FindWindow("ComboLBox", nullptr);
        if (found) return found;
        for (HWND h = GetWindow(combo, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            char cls[16] = {};
            GetClassName(h, cls, sizeof cls);
            if (lstrcmpi(cls, "ComboLBox") == 0) return h;
        }
        return 0;
    }
};

TEST_F(ComboBox, DropDownListChosenWithTheMouse) {
    makeCombo(CBS_DROPDOWNLIST);
    RECT field = windowRect();
    EXPECT_LT(field.bottom - field.top, 120); // the window is the field; the list drops below
    click(40, 15);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    HWND l = list();
    ASSERT_NE(l, 0);
    EXPECT_TRUE(IsWindowVisible(l));
    RECT dropped{};
    GetWindowRect(l, &dropped);
    EXPECT_EQ(dropped.top, field.bottom);
    EXPECT_EQ(recorder.codes(combo), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));

    recorder.clear();
    RECT client{};
    GetClientRect(l, &client);
    POINT inList{5, static_cast<INT>(itemHeight() + 2)};
    ClientToScreen(l, &inList);
    click(inList.x, inList.y);
    EXPECT_EQ(recorder.codes(combo), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text(), "two");
    EXPECT_FALSE(IsWindowVisible(l));
    EXPECT_EQ(GetCapture(), 0);
    // The list's own LBN_ codes never reach the parent.
    for (const auto& h : recorder.of(WM_COMMAND))
        EXPECT_EQ(h.from(), combo);
}

// The dropped list lies right under the field, its window where its items are drawn: its first item
// starts inside the top border, it is as tall as its items up to the height the combo box was given, the
// selected item shows highlighted from the top border down, and a click on an item's rectangle chooses it.
TEST_F(ComboBox, DroppedListFitsUnderTheField) {
    struct Case {
        DWORD style;
        int items;
        bool filled; // more items than the given height holds
    };
    const Case cases[] = {
        {CBS_DROPDOWNLIST, 3, false},
        {CBS_DROPDOWN, 3, false},
        {CBS_DROPDOWNLIST, 20, true},
        {CBS_DROPDOWN, 20, true},
    };
    constexpr INT kGiven = 120;
    HDC screen = GetDC(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.items << " items");
        combo = make("combobox", "", c.style | WS_VSCROLL, 10, 10, 150, kGiven);
        for (int i = 0; i < c.items; ++i)
            SendMessage(combo, CB_ADDSTRING, 0, FarString("item " + std::to_string(100 + i)).lp());
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        RECT field = windowRect();
        // Through the button: a press on a drop-down combo box's edit field only places the caret.
        click(static_cast<INT>(field.right - 5), static_cast<INT>(field.top + 5));
        ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
        HWND l = list();
        ASSERT_NE(l, 0);
        UpdateWindow(l);
        RECT dropped{};
        GetWindowRect(l, &dropped);
        EXPECT_EQ(dropped.top, field.bottom);
        EXPECT_EQ(dropped.left, field.left);

        FarString buffer("", sizeof(RECT));
        ASSERT_NE(SendMessage(l, LB_GETITEMRECT, 0, buffer.lp()), LB_ERR);
        RECT first = FarPtr<RECT>(buffer.ptr()).read();
        POINT origin{first.left, first.top};
        ClientToScreen(l, &origin);
        EXPECT_EQ(origin.x, dropped.left + 1);
        EXPECT_EQ(origin.y, dropped.top + 1);
        const INT itemsHeight = static_cast<INT>(c.items * itemHeight() + 2);
        const INT room = static_cast<INT>(kGiven - (field.bottom - field.top));
        EXPECT_EQ(dropped.bottom - dropped.top, c.filled ? room : itemsHeight);
        EXPECT_LE(dropped.bottom - dropped.top, room);

        // What is on the screen: the frame, then the highlighted first item straight below it.
        const INT middle = static_cast<INT>((dropped.left + dropped.right) / 2 - 20);
        EXPECT_EQ(GetPixel(screen, middle, dropped.top), GetSysColor(COLOR_WINDOWFRAME));
        EXPECT_EQ(GetPixel(screen, middle, static_cast<INT>(dropped.top + 1)), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(GetPixel(screen, middle, static_cast<INT>(dropped.bottom - 1)),
                  GetSysColor(COLOR_WINDOWFRAME));
        // Items that all fit leave no scroll bar: the highlight runs to the right frame.
        const COLORREF atRight =
            GetPixel(screen, static_cast<INT>(dropped.right - 3), static_cast<INT>(dropped.top + 3));
        if (c.filled)
            EXPECT_NE(atRight, GetSysColor(COLOR_HIGHLIGHT));
        else
            EXPECT_EQ(atRight, GetSysColor(COLOR_HIGHLIGHT));

        ASSERT_NE(SendMessage(l, LB_GETITEMRECT, 2, buffer.lp()), LB_ERR);
        RECT third = FarPtr<RECT>(buffer.ptr()).read();
        POINT at{static_cast<INT>(third.left + 5), static_cast<INT>((third.top + third.bottom) / 2)};
        ClientToScreen(l, &at);
        click(at.x, at.y);
        EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(text(), "item 102");
        EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        DestroyWindow(combo);
        pump();
    }
    ReleaseDC(0, screen);
}

TEST_F(ComboBox, PressOutsideTheDroppedListCancels) {
    makeCombo(CBS_DROPDOWNLIST);
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    click(40, 15);
    recorder.clear();
    click(350, 250);
    EXPECT_EQ(recorder.codes(combo), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

TEST_F(ComboBox, KeysChooseAndDrop) {
    makeCombo(CBS_DROPDOWNLIST);
    SetFocus(combo);
    recorder.clear();
    for (int i = 0; i < 4; ++i)
        key(VK_DOWN); // from no selection to the first, then down to the last
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(recorder.codes(combo), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    EXPECT_EQ(text(), "three");
    recorder.clear();
    key(VK_F4);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    key(VK_UP);
    key(VK_RETURN);
    EXPECT_EQ(recorder.codes(combo),
              (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    // A letter picks the next item starting with it.
    recorder.clear();
    key('T');
    EXPECT_EQ(text(), "three");
    EXPECT_EQ(recorder.codes(combo), std::vector<WORD>{CBN_SELCHANGE});
}

// In a dialog, Enter and Esc close a dropped list and go no further; with the list closed they are
// the dialog's again. A drop-down combo box has the focus in its edit field, which the dialog asks.
TEST_F(ComboBox, EnterAndEscCloseTheListBeforeTheDialogSeesThem) {
    struct Case {
        DWORD style;
        BYTE vk;
        WORD ends;     // how the list closes
        WPARAM button; // what the same key then does in the dialog
    };
    for (const Case& c : {Case{CBS_DROPDOWNLIST, VK_ESCAPE, CBN_SELENDCANCEL, IDCANCEL},
                          Case{CBS_DROPDOWNLIST, VK_RETURN, CBN_SELENDOK, IDOK},
                          Case{CBS_DROPDOWN, VK_ESCAPE, CBN_SELENDCANCEL, IDCANCEL},
                          Case{CBS_DROPDOWN, VK_RETURN, CBN_SELENDOK, IDOK}}) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", key " << int(c.vk));
        makeCombo(c.style);
        SetFocus(combo);
        dialogKey(VK_F4);
        ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
        recorder.clear();
        dialogKey(c.vk);
        EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        EXPECT_EQ(recorder.codes(combo), (std::vector<WORD>{c.ends, CBN_CLOSEUP}));
        for (const Recorded& h : recorder.of(WM_COMMAND))
            EXPECT_NE(h.wParam, c.button);
        recorder.clear();
        dialogKey(c.vk);
        auto commands = recorder.of(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, c.button);
        DestroyWindow(combo);
    }
}

TEST_F(ComboBox, EditFieldChangesAndSetSelection) {
    makeCombo(CBS_DROPDOWN);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(text(), "three");
    EXPECT_TRUE(recorder.codes(combo).empty()); // set, not chosen
    SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(combo, CB_LIMITTEXT, 4, 0);
    SetFocus(combo);
    EXPECT_EQ(recorder.codes(combo), std::vector<WORD>{CBN_SETFOCUS});
    recorder.clear();
    type("abcde");
    EXPECT_EQ(text(), "abcd");
    std::vector<WORD> expected;
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), {CBN_EDITUPDATE, CBN_EDITCHANGE});
    EXPECT_EQ(recorder.codes(combo), expected);
    recorder.clear();
    SetFocus(parent);
    EXPECT_EQ(recorder.codes(combo), std::vector<WORD>{CBN_KILLFOCUS});
    // Alt+Down drops the list from the edit field too.
    SetFocus(combo);
    recorder.clear();
    key(VK_F4);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
}

TEST_F(ComboBox, SimpleComboShowsItsListAlways) {
    makeCombo(CBS_SIMPLE);
    HWND l = list();
    ASSERT_NE(l, 0);
    EXPECT_EQ(GetParent(l), combo);
    EXPECT_TRUE(IsWindowVisible(l));
    POINT at{5, static_cast<INT>(itemHeight() * 2 + 2)};
    ClientToScreen(l, &at);
    click(at.x, at.y);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(text(), "three");
    std::vector<WORD> codes = recorder.codes(combo);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), CBN_SELCHANGE);
    doubleClick(at.x, at.y);
    EXPECT_EQ(recorder.codes(combo).back(), CBN_DBLCLK);
}

TEST_F(ComboBox, MessagesPassToTheList) {
    makeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    SendMessage(combo, CB_ADDSTRING, 0, FarString("alpha").lp());
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 4);
    FarString buffer("", 32);
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 0, buffer.lp()), 5);
    EXPECT_EQ(buffer.text(), "alpha");
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 3, 0), 3);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, 0xFFFF, FarString("three").lp()), 2);
    EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 1, 0x12345678), CB_OKAY);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 0x12345678);
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, 0xFFFF, FarString("tw").lp()), 3);
    EXPECT_EQ(text(), "two");
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 9, buffer.lp()), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_LIMITTEXT, 5, 0), CB_ERR); // no edit field
    EXPECT_EQ(SendMessage(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(recorder.codes(combo).empty());
}

TEST_F(ComboBox, OwnerDrawnItemsAreTheComboBoxs) {
    measuredHeight = 18;
    combo = make("combobox", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL, 10, 10, 150, 120, 20);
    auto measured = recorder.of(WM_MEASUREITEM);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].measure.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[0].measure.CtlID, 20);
    EXPECT_EQ(measured[0].measure.itemID, 0xFFFF); // the selection field first
    EXPECT_EQ(measured[1].measure.itemID, 0);      // then the list's items
    EXPECT_EQ(measured[1].measure.CtlID, 20);
    SendMessage(combo, CB_ADDSTRING, 0, 0x1111);
    SendMessage(combo, CB_ADDSTRING, 0, 0x2222);
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    recorder.clear();
    click(40, 15); // drops the list, which draws its items
    pump();
    UpdateWindow(list());
    bool listItem = false;
    for (const auto& h : recorder.of(WM_DRAWITEM)) {
        EXPECT_EQ(h.draw.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(h.draw.CtlID, 20);
        EXPECT_EQ(h.draw.hwndItem, combo);
        if (h.draw.itemID == 0 && h.draw.itemData == 0x1111) listItem = true;
    }
    EXPECT_TRUE(listItem);
    recorder.clear();
    DestroyWindow(combo);
    auto deleted = recorder.of(WM_DELETEITEM);
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0].del.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(deleted[0].del.hwndItem, combo);
    EXPECT_EQ(FindWindow("ComboLBox", nullptr), 0); // the dropped list went with it
}

TEST_F(ComboBox, FieldFollowsTheFont) {
    makeCombo(CBS_DROPDOWN);
    HFONT small = CreateFont(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    RECT before = windowRect();
    SendMessage(combo, WM_SETFONT, small, TRUE);
    RECT after = windowRect();
    EXPECT_LT(after.bottom - after.top, before.bottom - before.top);
    FarString buffer("", sizeof(RECT));
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, buffer.lp());
    RECT dropped = FarPtr<RECT>(buffer.ptr()).read();
    EXPECT_EQ(dropped.bottom - dropped.top, 120); // field and list still take what it was made with
    EXPECT_EQ(SendMessage(combo, WM_GETFONT, 0, 0), small);
    DestroyWindow(combo);
    DeleteObject(small);
}

TEST_F(ComboBox, ColourRequestsReachTheParent) {
    makeCombo(CBS_DROPDOWN);
    HWND l = list();
    ShowWindow(l, SW_SHOWNA);
    recorder.clear();
    InvalidateRect(l, nullptr, TRUE);
    UpdateWindow(l);
    auto asked = recorder.of(WM_CTLCOLOR);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].lParam, MAKELPARAM(l, CTLCOLOR_LISTBOX));
}

} // namespace
