// Buttons driven with the mouse and the space bar: a click is a release on the button, the automatic
// styles change their check before BN_CLICKED, radio groups clear each other, and the dialog manager's
// questions (WM_GETDLGCODE, BM_SETSTYLE) get Windows 3.1's answers.
#include "controls_fixture.h"

using namespace controlstest;

namespace {

class Button : public ControlTest {
  protected:
    HWND button(DWORD style, INT x = 10, INT y = 10, WORD id = 10, const char* text = "&Go") {
        return make("button", text, style, x, y, 80, 24, id);
    }
};

TEST_F(Button, ClickIsAPressReleasedOnTheButton) {
    HWND b = button(BS_PUSHBUTTON);
    click(40, 20);
    auto commands = recorder.of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 10);
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(b, BN_CLICKED));
    EXPECT_EQ(GetFocus(), b);

    // Pressed, dragged off and released: no click; the button shows pushed only while the pointer is on it.
    recorder.clear();
    press(40, 20);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    moveTo(200, 200);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004, 0);
    release();
    EXPECT_TRUE(recorder.codes(b).empty());
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Button, SpaceBarClicksOnRelease) {
    HWND b = button(BS_PUSHBUTTON);
    SetFocus(b);
    recorder.clear();
    user.postKey(VK_SPACE, 0x39, true);
    pump();
    EXPECT_TRUE(recorder.codes(b).empty());
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    user.postKey(VK_SPACE, 0x39, false);
    pump();
    EXPECT_EQ(recorder.codes(b), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Button, AutomaticStylesChangeTheirCheck) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> checks; // after each click
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0, 0}}, // the owner checks a plain one
        {BS_AUTORADIOBUTTON, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        HWND b = button(c.style);
        std::vector<LRESULT> got;
        for (size_t i = 0; i < c.checks.size(); ++i) {
            click(40, 20);
            got.push_back(SendMessage(b, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(got, c.checks) << c.style;
        EXPECT_EQ(recorder.codes(b), std::vector<WORD>(c.checks.size(), BN_CLICKED)) << c.style;
        DestroyWindow(b);
        recorder.clear();
    }
}

TEST_F(Button, CheckValuesAreHeldToTheStyle) {
    HWND two = button(BS_CHECKBOX, 10, 10, 1);
    HWND three = button(BS_3STATE, 10, 40, 2);
    HWND push = button(BS_PUSHBUTTON, 10, 70, 3);
    SendMessage(two, BM_SETCHECK, 2, 0);
    SendMessage(three, BM_SETCHECK, 2, 0);
    SendMessage(push, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(two, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), 2);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(recorder.all().empty() || recorder.of(WM_COMMAND).empty()); // setting is not clicking
}

TEST_F(Button, AutomaticRadioButtonsClearTheirGroup) {
    HWND a = button(BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 1);
    HWND b = button(BS_AUTORADIOBUTTON, 10, 40, 2);
    HWND c = button(BS_AUTORADIOBUTTON, 10, 70, 3);
    HWND other = button(BS_AUTORADIOBUTTON | WS_GROUP, 10, 100, 4); // the next group
    // Siblings in this order, as a dialog's controls are in its template.
    for (HWND h : {a, b, c, other})
        SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    SendMessage(other, BM_SETCHECK, 1, 0);
    click(40, 20);
    click(40, 80);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
}

TEST_F(Button, DialogCodesAndDefaultStyle) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        HWND b = button(c.style);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
    // The dialog manager moves the default with BM_SETSTYLE; the rest of the style stays.
    HWND b = button(BS_PUSHBUTTON | WS_TABSTOP);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP);
    SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(Button, OwnerDrawnButtonGetsItsRecords) {
    HWND b = button(BS_OWNERDRAW);
    recorder.clear();
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    auto drawn = recorder.of(WM_DRAWITEM);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].wParam, 10);
    EXPECT_EQ(drawn[0].draw.CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn[0].draw.CtlID, 10);
    EXPECT_EQ(drawn[0].draw.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[0].draw.hwndItem, b);
    EXPECT_EQ(drawn[0].draw.rcItem.right, 80);
    EXPECT_EQ(drawn[0].draw.rcItem.bottom, 24);

    recorder.clear();
    press(40, 20);
    // Focus first, then the press shows as selected.
    std::vector<std::pair<UINT, UINT>> seen; // action, state
    for (const auto& h : recorder.of(WM_DRAWITEM))
        seen.emplace_back(h.draw.itemAction, h.draw.itemState);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<UINT, UINT>{ODA_FOCUS, ODS_FOCUS}));
    EXPECT_EQ(seen[1], (std::pair<UINT, UINT>{ODA_SELECT, ODS_SELECTED | ODS_FOCUS}));
    release();
    EXPECT_EQ(recorder.codes(b), std::vector<WORD>{BN_CLICKED});
    recorder.clear();
    doubleClick(40, 20);
    EXPECT_EQ(recorder.codes(b), (std::vector<WORD>{BN_CLICKED, BN_DOUBLECLICKED}));
}

TEST_F(Button, GroupBoxesLetThePointerThroughAndTakeNoFocus) {
    HWND g = make("button", "Group", BS_GROUPBOX, 0, 0, 300, 200);
    click(150, 100);
    EXPECT_NE(GetFocus(), g);
    EXPECT_TRUE(recorder.codes(g).empty());
}

TEST_F(Button, PaintAsksForButtonColours) {
    HWND b = button(BS_CHECKBOX);
    recorder.clear();
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    auto asked = recorder.of(WM_CTLCOLOR);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lParam, MAKELPARAM(b, CTLCOLOR_BTN));
}

TEST_F(Button, UserButtonsNotifyPaintAndHighlight) {
    HWND b = button(BS_USERBUTTON);
    recorder.clear();
    press(40, 20);
    release();
    EXPECT_EQ(recorder.codes(b),
              (std::vector<WORD>{BN_PAINT, BN_HILITE, BN_PAINT, BN_UNHILITE, BN_PAINT, BN_CLICKED}));
}

} // namespace
