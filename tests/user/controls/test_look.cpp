// How the controls look, checked where a fault would show: a pushed button's face, the selected line of
// a list, the check of a check box, the selection of an edit field. With WIN16_CONTROLS_SNAPSHOT set the
// screen is also written there as a PNG to look at.
#include <cstdlib>

#include "controls_fixture.h"
#include "gdi/png_writer.h"

using namespace controlstest;

namespace {

class Look : public ControlTest {
  protected:
    COLORREF at(INT x, INT y) { return GetPixel(screenDc(), x, y); }
    HDC screenDc() {
        if (!dc_) dc_ = GetDC(0);
        return dc_;
    }
    void TearDown() override {
        if (dc_) ReleaseDC(0, dc_);
        if (const char* path = std::getenv("WIN16_CONTROLS_SNAPSHOT")) {
            std::string error;
            win16::gdi::WritePng(gdi.screen(), path, error);
        }
        ControlTest::TearDown();
    }
    void settle() {
        pump();
        for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            UpdateWindow(h);
        UpdateWindow(parent);
    }
    HDC dc_ = 0;
};

TEST_F(Look, EveryControlPaintsInTheSystemColours) {
    HWND push = make("button", "OK", BS_DEFPUSHBUTTON, 10, 10, 80, 24, 1);
    HWND check = make("button", "Check", BS_AUTOCHECKBOX, 10, 44, 100, 20, 2);
    make("button", "Radio", BS_AUTORADIOBUTTON, 10, 70, 100, 20, 3);
    make("button", "Group", BS_GROUPBOX, 120, 10, 120, 80, 4);
    HWND list = make("listbox", "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 10, 100, 150, 90, 5);
    for (const char* t : {"first", "second", "third", "fourth", "fifth", "sixth", "seventh"})
        SendMessage(list, LB_ADDSTRING, 0, FarString(t).lp());
    HWND edit = make("edit", "edit me", WS_BORDER | ES_AUTOHSCROLL, 170, 100, 120, 24, 6);
    make("static", "Static text", SS_LEFT, 170, 130, 120, 20, 7);
    HWND bar = make("scrollbar", "", SBS_HORZ, 170, 160, 120, 16, 8);
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    HWND combo = make("combobox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 250, 10, 120, 100, 9);
    SendMessage(combo, CB_ADDSTRING, 0, FarString("choice").lp());
    SendMessage(combo, CB_SETCURSEL, 0, 0);

    click(20, 54); // the check box
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 4));
    settle();

    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    // The push button: a black frame, then its face.
    RECT r{};
    GetWindowRect(push, &r);
    EXPECT_EQ(at(r.left + 40, r.top), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(at(r.left + 40, r.top + 12), GetSysColor(COLOR_BTNFACE));
    // The selected line of the list is highlighted across its width.
    RECT item{};
    FarString rect("", sizeof(RECT));
    SendMessage(list, LB_GETITEMRECT, 1, rect.lp());
    item = FarPtr<RECT>(rect.ptr()).read();
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    EXPECT_EQ(at(origin.x + item.right - 3, origin.y + item.top + 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(at(origin.x + item.right - 3, origin.y + item.bottom + 2), GetSysColor(COLOR_HIGHLIGHT));
    // The edit field shows its selection highlighted while it has the focus.
    POINT e{0, 0};
    ClientToScreen(edit, &e);
    bool highlighted = false;
    for (INT x = e.x; x < e.x + 30; ++x)
        if (at(x, e.y + 8) == GetSysColor(COLOR_HIGHLIGHT)) highlighted = true;
    EXPECT_TRUE(highlighted);
}

TEST_F(Look, EveryControlRepaintsWholeWhenItsSizeChanges) {
    const struct {
        const char* cls;
        DWORD style;
    } controls[] = {{"button", BS_PUSHBUTTON}, {"edit", ES_AUTOHSCROLL}, {"listbox", LBS_NOINTEGRALHEIGHT},
                    {"static", SS_CENTER},     {"scrollbar", SBS_HORZ},  {"combobox", CBS_DROPDOWNLIST}};
    for (const auto& c : controls) {
        HWND h = make(c.cls, "text", c.style, 10, 10, 100, 24, 1);
        settle();
        SetWindowPos(h, 0, 0, 0, 140, 24, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT update, client;
        GetUpdateRect(h, &update, FALSE);
        GetClientRect(h, &client);
        EXPECT_TRUE(EqualRect(&update, &client)) << c.cls << ": its face is laid out by its width";
        DestroyWindow(h);
    }
}

TEST_F(Look, ControlsPaintWithTheBrushTheParentGives) {
    colourAnswer = CreateSolidBrush(RGB(255, 0, 0));
    struct Case {
        const char* cls;
        DWORD style;
        POINT sample; // a point of background, in the control's client area
    };
    const Case cases[] = {
        {"listbox", LBS_NOINTEGRALHEIGHT, {100, 50}},
        {"edit", ES_AUTOHSCROLL, {150, 12}},
        {"static", SS_LEFT, {150, 12}},
        {"button", BS_CHECKBOX, {150, 12}},
        {"scrollbar", SBS_HORZ, {100, 8}},
    };
    for (const Case& c : cases) {
        HWND w = make(c.cls, "", c.style, 0, 0, 200, c.cls == std::string("scrollbar") ? 16 : 100, 5);
        if (c.cls == std::string("scrollbar")) SetScrollRange(w, SB_CTL, 0, 10, FALSE);
        InvalidateRect(w, nullptr, TRUE);
        UpdateWindow(w);
        POINT p = c.sample;
        ClientToScreen(w, &p);
        EXPECT_EQ(at(p.x, p.y), RGB(255, 0, 0)) << c.cls;
        DestroyWindow(w);
    }
    DeleteObject(colourAnswer);
    colourAnswer = 0;
}

} // namespace

namespace {

// A bordered field keeps its one-pixel frame on all four sides, whatever else its style says and
// whether or not it has the focus.
TEST_F(Look, BorderedEditDrawsItsFrame) {
    struct Case {
        DWORD style;
        bool focused;
    };
    const Case cases[] = {
        {ES_LEFT, false},
        {ES_AUTOHSCROLL, false},
        {ES_AUTOHSCROLL, true},
        {ES_LEFT | WS_TABSTOP, true},
        {ES_AUTOHSCROLL | ES_PASSWORD, false},
        {ES_MULTILINE, false},
        {ES_MULTILINE | ES_AUTOVSCROLL, true},
        {ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, false},
    };
    for (const Case& c : cases) {
        HWND w = make("edit", "text", WS_BORDER | c.style, 20, 20, 120, 24, 5);
        // As in a dialog coming up: the parent is still to be drawn when the field takes the focus and
        // selects its text.
        InvalidateRect(parent, nullptr, TRUE);
        if (c.focused) SetFocus(w);
        SendMessage(w, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        pump();
        RECT r{};
        GetWindowRect(w, &r);
        COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        SCOPED_TRACE(testing::Message() << std::hex << "style " << c.style << (c.focused ? " focused" : ""));
        EXPECT_EQ(at(r.left + 60, r.top), frame);
        EXPECT_EQ(at(r.left + 60, r.bottom - 1), frame);
        EXPECT_EQ(at(r.left, r.top + 12), frame);
        EXPECT_EQ(at(r.right - 1, r.top + 12), frame);
        DestroyWindow(w);
        settle();
    }
}

} // namespace

namespace {

// The focus frame of a check box or radio button goes round its text, clear of the text's first
// column, so the first letter and its mnemonic underline stay whole.
TEST_F(Look, FocusFrameClearsTheLabelOfMarkButtons) {
    for (DWORD style : {BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        HWND w = make("button", "&Bold", style, 20, 20, 100, 20, 5);
        settle();
        RECT r{};
        GetWindowRect(w, &r);
        COLORREF back = at(r.right - 2, r.top + 1);
        // The first column of ink right of the mark, while unfocused.
        INT textLeft = -1;
        for (INT x = r.left + 14; x < r.right && textLeft < 0; ++x)
            for (INT y = r.top; y < r.bottom; ++y)
                if (at(x, y) != back) {
                    textLeft = x;
                    break;
                }
        ASSERT_GT(textLeft, 0);
        SetFocus(w);
        settle();
        bool frameLeftOfText = false;
        for (INT y = r.top; y < r.bottom; ++y)
            if (at(textLeft - 1, y) != back) frameLeftOfText = true;
        EXPECT_TRUE(frameLeftOfText);
        SetFocus(parent);
        DestroyWindow(w);
        settle();
    }
}

} // namespace
