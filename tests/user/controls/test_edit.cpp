// The edit control driven by typing, keys and the mouse through the system queue: its EN_ notifications,
// the styles that change what typing does, the clipboard messages, undo, and the EM_ questions about
// lines of a multi-line control.
#include "controls_fixture.h"

using namespace controlstest;

namespace {

class Edit : public ControlTest {
  protected:
    HWND edit = 0;
    HWND makeEdit(DWORD style, INT w = 200, INT h = 24) {
        edit = make("edit", "", style, 10, 10, w, h);
        return edit;
    }
    std::string text() {
        char buffer[512] = {};
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    void focus() {
        SetFocus(edit);
        recorder.clear();
    }
    std::pair<WORD, WORD> sel() {
        LRESULT r = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(r), HIWORD(r)};
    }
};

TEST_F(Edit, TypingNotifiesUpdateThenChange) {
    makeEdit(WS_BORDER | ES_AUTOHSCROLL);
    click(15, 15);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(recorder.codes(edit), std::vector<WORD>{EN_SETFOCUS});
    recorder.clear();
    type("Hi");
    EXPECT_EQ(text(), "Hi");
    EXPECT_EQ(recorder.codes(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(recorder.of(WM_COMMAND)[0].wParam, 10);
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), TRUE);
    key(VK_BACK);
    EXPECT_EQ(text(), "H");
    SetFocus(parent);
    EXPECT_EQ(recorder.codes(edit).back(), EN_KILLFOCUS);
}

TEST_F(Edit, StylesShapeWhatIsTyped) {
    struct Case {
        DWORD style;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {ES_AUTOHSCROLL | ES_UPPERCASE, "MiXed", "MIXED"},
        {ES_AUTOHSCROLL | ES_LOWERCASE, "MiXed", "mixed"},
        {ES_AUTOHSCROLL | ES_READONLY, "abc", ""},
        {ES_AUTOHSCROLL | ES_PASSWORD, "secret", "secret"}, // shown as stars, kept as typed
    };
    for (const Case& c : cases) {
        makeEdit(c.style);
        focus();
        type(c.typed);
        EXPECT_EQ(text(), c.expected) << c.style;
        DestroyWindow(edit);
    }
}

TEST_F(Edit, LimitStopsTypingWithMaxText) {
    makeEdit(ES_AUTOHSCROLL);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    focus();
    type("abcde");
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(recorder.codes(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                                       EN_CHANGE, EN_MAXTEXT, EN_MAXTEXT}));
}

TEST_F(Edit, SingleLineWithoutAutoScrollHoldsToItsWidth) {
    makeEdit(0, 40);
    focus();
    type("wwwwwwwwwwwwwwwwwwww");
    std::string kept = text();
    EXPECT_LT(kept.size(), 20u);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(recorder.codes(edit).back(), EN_MAXTEXT);
}

TEST_F(Edit, KeysMoveAndExtendTheSelection) {
    makeEdit(ES_AUTOHSCROLL);
    SetWindowText(edit, "one two three");
    focus();
    struct Step {
        BYTE vk;
        bool shift;
        std::pair<WORD, WORD> sel;
    };
    const Step steps[] = {
        {VK_END, false, {13, 13}},   {VK_LEFT, true, {12, 13}}, {VK_HOME, true, {0, 13}},
        {VK_RIGHT, false, {13, 13}}, {VK_HOME, false, {0, 0}},  {VK_RIGHT, true, {0, 1}},
    };
    for (const Step& s : steps) {
        key(s.vk, s.shift);
        EXPECT_EQ(sel(), s.sel) << int(s.vk);
    }
    EXPECT_TRUE(recorder.codes(edit).empty()); // moving is not changing
}

TEST_F(Edit, ClipboardMessagesAndUndo) {
    makeEdit(ES_AUTOHSCROLL);
    SetWindowText(edit, "cut me");
    focus();
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 4));
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(text(), "me");
    ASSERT_TRUE(OpenClipboard(parent));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, 0);
    FarPtr<char> p = GlobalLock(data);
    char copied[16] = {};
    win16::FarReadText(p.value(), copied, 15);
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_STREQ(copied, "cut ");

    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(2, 2));
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "mecut ");
    EXPECT_EQ(SendMessage(edit, EM_CANUNDO, 0, 0), TRUE);
    SendMessage(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(text(), "me");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(text(), "");
    // Shift+Insert pastes, Ctrl+Insert copies.
    key(VK_INSERT, true);
    EXPECT_EQ(text(), "cut ");
}

TEST_F(Edit, PasswordTextNeverReachesTheClipboard) {
    makeEdit(ES_AUTOHSCROLL | ES_PASSWORD);
    SetWindowText(edit, "hidden");
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(SendMessage(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
}

TEST_F(Edit, PastedLinesStopAtTheFirstBreakInASingleLine) {
    makeEdit(ES_AUTOHSCROLL);
    HWND multi = make("edit", "", ES_MULTILINE, 10, 50, 200, 80, 11);
    SendMessage(multi, WM_SETTEXT, 0, FarString("first\r\nsecond").lp());
    SendMessage(multi, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(multi, WM_COPY, 0, 0);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(text(), "first");
}

TEST_F(Edit, MultiLineAnswersAboutItsLines) {
    makeEdit(ES_MULTILINE | ES_AUTOVSCROLL, 200, 100);
    FarString content("one\r\ntwo\r\nthree");
    SendMessage(edit, WM_SETTEXT, 0, content.lp());
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    struct Case {
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    };
    const Case cases[] = {
        {EM_LINEINDEX, 0, 0},  {EM_LINEINDEX, 1, 5},   {EM_LINEINDEX, 2, 10},    {EM_LINEINDEX, 3, -1},
        {EM_LINELENGTH, 6, 3}, {EM_LINELENGTH, 10, 5}, {EM_LINEFROMCHAR, 12, 2}, {EM_LINEFROMCHAR, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(edit, c.message, c.wParam, 0), c.expected)
            << std::hex << c.message << " " << c.wParam;
    // EM_GETLINE: the buffer's first word is its size; no NUL is added.
    FarString buffer(std::string("\x04\x00zzzzzz", 8), 8);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, buffer.lp()), 4);
    EXPECT_EQ(buffer.text().substr(0, 6), "threzz");
    // Enter starts a new line.
    focus();
    key(VK_END, false);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(3, 3));
    key(VK_RETURN);
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 4);
    char all[64] = {};
    GetWindowText(edit, all, sizeof all);
    EXPECT_STREQ(all, "one\r\n\r\ntwo\r\nthree");
}

TEST_F(Edit, MultiLineAlignmentPlacesTheCaret) {
    std::vector<INT> ends;
    for (DWORD align : {ES_LEFT, ES_CENTER, ES_RIGHT}) {
        makeEdit(ES_MULTILINE | align, 200, 60);
        SetWindowText(edit, "ab");
        focus();
        key(VK_END);
        POINT at{};
        GetCaretPos(&at);
        ends.push_back(at.x);
        DestroyWindow(edit);
    }
    EXPECT_LT(ends[0], ends[1]);
    EXPECT_LT(ends[1], ends[2]);
    EXPECT_GE(ends[2], 190); // right-aligned text ends at the right margin
    EXPECT_LE(ends[2], 200);
}

TEST_F(Edit, MouseSetsAndDragsTheSelection) {
    makeEdit(ES_AUTOHSCROLL);
    SetWindowText(edit, "word another");
    click(12, 15); // at the very start
    EXPECT_EQ(sel(), (std::pair<WORD, WORD>{0, 0}));
    press(12, 15);
    moveTo(200, 15);
    release();
    EXPECT_EQ(sel(), (std::pair<WORD, WORD>{0, 12}));
    EXPECT_EQ(GetCapture(), 0);
    doubleClick(14, 15);
    EXPECT_EQ(sel(), (std::pair<WORD, WORD>{0, 5}));
}

TEST_F(Edit, CaretFollowsTheFocusAndTheText) {
    makeEdit(ES_AUTOHSCROLL);
    EXPECT_EQ(controls.caret().owner(), 0);
    focus();
    EXPECT_EQ(controls.caret().owner(), edit);
    EXPECT_TRUE(controls.caret().visible());
    POINT before{};
    GetCaretPos(&before);
    type("abc");
    POINT after{};
    GetCaretPos(&after);
    EXPECT_GT(after.x, before.x);
    SetFocus(parent);
    EXPECT_EQ(controls.caret().owner(), 0);
}

TEST_F(Edit, TextKeepsOffTheTopBorder) {
    struct Case {
        const char* name;
        DWORD style;
        INT top; // of the line the caret stands on, in client coordinates
    } cases[] = {
        {"bordered single line", WS_BORDER | ES_AUTOHSCROLL, 2},
        {"bordered multi-line", WS_BORDER | ES_MULTILINE, 1},
        {"borderless single line", ES_AUTOHSCROLL, 0},
    };
    for (const Case& c : cases) {
        makeEdit(c.style);
        focus();
        POINT at{};
        GetCaretPos(&at);
        EXPECT_EQ(at.y, c.top) << c.name;
        DestroyWindow(edit);
    }
}

TEST_F(Edit, TextReadsAreBoundedByTheBuffer) {
    makeEdit(ES_AUTOHSCROLL);
    SetWindowText(edit, "0123456789");
    FarString small("", 5);
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 5, small.lp()), 4);
    EXPECT_EQ(small.text(), "0123");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 10);
    EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, static_cast<LPARAM>(MAKELP(0x7FF0, 0))), FALSE);
    EXPECT_EQ(text(), "0123456789");
}

TEST_F(Edit, PaintAsksForEditColours) {
    makeEdit(0);
    recorder.clear();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    auto asked = recorder.of(WM_CTLCOLOR);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lParam, MAKELPARAM(edit, CTLCOLOR_EDIT));
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

} // namespace
