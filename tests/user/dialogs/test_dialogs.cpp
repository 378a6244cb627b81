// Modal dialogs from templates driven by real keys: the tab order, groups, the default button, Esc,
// mnemonics, WM_INITDIALOG's focus rule, the owner disabled and told WM_ENTERIDLE, and the item helpers.
#include "ui_fixture.h"
#include "support/filter_codes.h"

using win16::testing::filterCodes;
using win16::testing::filterHook;
using win16::testing::RecordFilter;
using namespace uitest;

namespace {

std::vector<UINT> dialogMessages;
BOOL initAnswer = TRUE;

BOOL CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    dialogMessages.push_back(message);
    switch (message) {
    case WM_INITDIALOG: return initAnswer;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, static_cast<INT>(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

TemplateBuilder Form() {
    TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 180, 120, "Form", 8,
                      "MS Sans Serif");
    t.control(kStatic, "&Name:", 100, SS_LEFT | WS_GROUP, 4, 4, 40, 8)
        .control(kEdit, "", 101, WS_BORDER | WS_TABSTOP, 50, 4, 80, 12)
        .control(kButton, "A", 201, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 4, 20, 40, 10)
        .control(kButton, "B", 202, BS_AUTORADIOBUTTON, 4, 32, 40, 10)
        .control(kButton, "C", 203, BS_AUTORADIOBUTTON, 4, 44, 40, 10)
        .control(kButton, "&Check", 301, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 4, 60, 60, 10)
        .control(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 20, 90, 40, 14)
        .control(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 70, 90, 40, 14);
    return t;
}

class Dialogs : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        dialogMessages.clear();
        initAnswer = TRUE;
    }
    // Runs the form; before each key the id of the focused control is written down, and once the keys
    // are used up, `last` ends the dialog.
    INT run(const std::vector<std::function<void()>>& keys, std::vector<INT>& focus,
            std::function<void()> last) {
        for (const auto& k : keys)
            idleSteps.push_back([&focus, k] {
                focus.push_back(GetDlgCtrlID(GetFocus()));
                k();
            });
        idleSteps.push_back([&focus, last] {
            focus.push_back(GetDlgCtrlID(GetFocus()));
            last();
        });
        HGLOBAL block = Form().block();
        INT result = DialogBoxIndirect(0, block, owner, TestDialogProc);
        GlobalFree(block);
        return result;
    }
};

TEST_F(Dialogs, TabAndArrowsFollowTheTemplate) {
    makeOwner();
    struct Case {
        const char* name;
        std::vector<BYTE> keys; // VK_SHIFT before a key means Shift+that key
        std::vector<INT> focus;
    };
    const Case cases[] = {
        {"tab", {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB}, {101, 201, 301, IDOK, IDCANCEL, 101}},
        {"shift tab", {VK_SHIFT, VK_TAB, VK_SHIFT, VK_TAB}, {101, IDCANCEL, IDOK}},
        {"arrows in a group", {VK_TAB, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}, {101, 201, 202, 203, 201, 203}},
        {"tabbing back into a group lands on its checked button",
         {VK_TAB, VK_DOWN, VK_DOWN, VK_TAB, VK_SHIFT, VK_TAB, VK_SHIFT, VK_TAB, VK_TAB},
         {101, 201, 202, 203, 301, 203, 101, 203}},
    };
    for (const Case& c : cases) {
        std::vector<std::function<void()>> keys;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i] == VK_SHIFT) {
                BYTE k = c.keys[++i];
                keys.push_back([this, k] { postKeyWith(VK_SHIFT, k); });
            } else {
                BYTE k = c.keys[i];
                keys.push_back([this, k] { postKey(k); });
            }
        }
        std::vector<INT> focus;
        INT result = run(keys, focus, [this] { postKey(VK_ESCAPE); });
        EXPECT_EQ(focus, c.focus) << c.name;
        EXPECT_EQ(result, IDCANCEL) << c.name;
    }
}

TEST_F(Dialogs, EnterEscapeAndMnemonics) {
    makeOwner();
    struct Case {
        const char* name;
        std::function<void(UiTest&)> keys;
        INT result;
    };
    std::vector<INT> focus;
    // Enter presses the default button wherever the focus is (but a focused push button presses itself).
    EXPECT_EQ(run({}, focus, [this] { postKey(VK_RETURN); }), IDOK);
    EXPECT_EQ(run({[this] { postKeyWith(VK_SHIFT, VK_TAB); }}, focus, [this] { postKey(VK_RETURN); }),
              IDCANCEL);
    EXPECT_EQ(run({}, focus, [this] { postKey(VK_ESCAPE); }), IDCANCEL);

    // Alt+N reaches the static and passes on to the edit; Alt+C checks the box and takes the focus.
    focus.clear();
    HWND seenDialog = 0;
    UINT checked = 99;
    run({[this] { postKey(VK_TAB); }, [this] { postKeyWith(VK_MENU, 'N'); },
         [this] { postKeyWith(VK_MENU, 'C'); }},
        focus, [&] {
            seenDialog = GetParent(GetFocus());
            checked = IsDlgButtonChecked(seenDialog, 301);
            postKey(VK_ESCAPE);
        });
    EXPECT_EQ(focus, (std::vector<INT>{101, 201, 101, 301}));
    EXPECT_EQ(checked, 1u);
}

TEST_F(Dialogs, EnterOrEscWithTheComboListDroppedClosesOnlyTheList) {
    makeOwner();
    constexpr WORD kCombo = 401;
    struct Case {
        const char* name;
        DWORD style;
        bool byMouse; // dropped by a click on the arrow, else by F4
        BYTE vk;
    } cases[] = {
        {"list, F4, Enter", CBS_DROPDOWNLIST, false, VK_RETURN},
        {"list, click, Enter", CBS_DROPDOWNLIST, true, VK_RETURN},
        {"list, click, Esc", CBS_DROPDOWNLIST, true, VK_ESCAPE},
        {"edit, F4, Enter", CBS_DROPDOWN, false, VK_RETURN},
        {"edit, click, Enter", CBS_DROPDOWN, true, VK_RETURN},
        {"edit, click, Esc", CBS_DROPDOWN, true, VK_ESCAPE},
    };
    for (const Case& c : cases) {
        TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 160, 100, "Combo", 8,
                          "MS Sans Serif");
        t.control(0x85, "", kCombo, c.style | WS_VSCROLL | WS_TABSTOP, 4, 4, 80, 60)
            .control(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 70, 40, 14)
            .control(kButton, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 70, 70, 40, 14);
        HWND combo = 0;
        BOOL droppedBefore = FALSE, droppedAfter = TRUE;
        bool dialogStayed = false;
        idleSteps.push_back([&] {
            combo = GetDlgItem(GetActiveWindow(), kCombo);
            for (const char* item : {"One", "Two", "Three"}) {
                HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 16);
                FarPtr<void> p = GlobalLock(text);
                std::memcpy(win16::FarResolve(p.value(), 16, win16::Access::Write), item,
                            std::strlen(item) + 1);
                SendMessage(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(p.value()));
                GlobalUnlock(text);
                GlobalFree(text);
            }
            if (c.byMouse) {
                RECT r;
                GetWindowRect(combo, &r);
                postClick(static_cast<INT>(r.right - 4), static_cast<INT>(r.top + 4));
            } else {
                SetFocus(combo);
                postKey(VK_F4);
            }
        });
        idleSteps.push_back([&] {
            droppedBefore = static_cast<BOOL>(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
            postKey(c.vk);
        });
        idleSteps.push_back([&] {
            dialogStayed = IsWindow(combo);
            droppedAfter = static_cast<BOOL>(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
            EndDialog(GetParent(combo), 77); // a way out that is neither Enter nor Esc
        });
        HGLOBAL block = t.block();
        INT result = DialogBoxIndirect(0, block, owner, TestDialogProc);
        GlobalFree(block);
        EXPECT_TRUE(droppedBefore) << c.name;
        EXPECT_TRUE(dialogStayed) << c.name << ": the key ended the dialog";
        EXPECT_FALSE(droppedAfter) << c.name;
        EXPECT_EQ(result, 77) << c.name;
        idleSteps.clear();
    }
}

TEST_F(Dialogs, OwnerIsDisabledAndHearsIdleMessages) {
    makeOwner();
    record();
    BOOL enabledInside = TRUE;
    std::vector<INT> focus;
    INT result = run({[&] {
                         enabledInside = IsWindowEnabled(owner);
                         postKey(VK_TAB);
                     }},
                     focus, [this] { postKey(VK_RETURN); });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(enabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    auto idles = recorder.of(WM_ENTERIDLE, owner);
    ASSERT_GE(idles.size(), 2u);
    EXPECT_EQ(idles[0].wParam, MSGF_DIALOGBOX);
    HWND dialog = static_cast<HWND>(LOWORD(idles[0].lParam));
    EXPECT_FALSE(IsWindow(dialog)); // gone once DialogBox returns
    // Creation order: the font, then WM_INITDIALOG with the first tab stop in wParam.
    auto inits = recorder.of(WM_INITDIALOG);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].hwnd, dialog);
    EXPECT_EQ(inits[0].lParam, 0);
}

TEST_F(Dialogs, TheFocusWindowHearsCancelModeOnceAsABoxComesUp) {
    struct Case {
        const char* name;
        bool focusOnChild;
        bool messageBox;
    };
    const Case cases[] = {
        {"dialog, focus on the owner", false, false},
        {"dialog, focus on a child", true, false},
        {"message box, focus on the owner", false, true},
        {"message box, focus on a child", true, true},
    };
    makeOwner();
    HWND child = CreateWindow("UiOwner", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, owner, 1, 0, 0);
    for (const Case& c : cases) {
        HWND target = c.focusOnChild ? child : owner;
        SetFocus(target);
        SetCapture(target);
        record();
        HWND captureInside = target;
        std::vector<INT> focus;
        if (c.messageBox) {
            idleSteps.push_back([&] {
                captureInside = GetCapture();
                key(VK_RETURN);
            });
            MessageBox(owner, "Up", "Box", MB_OK);
        } else {
            run({}, focus, [&] {
                captureInside = GetCapture();
                key(VK_ESCAPE);
            });
        }
        auto cancels = recorder.of(WM_CANCELMODE);
        ASSERT_EQ(cancels.size(), 1u) << c.name;
        EXPECT_EQ(cancels[0].hwnd, target) << c.name;
        EXPECT_EQ(captureInside, 0) << c.name;
        stopRecording();
    }
}

TEST_F(Dialogs, IsDialogMessageAsksTheFocusOnlyAboutKeysItActsOn) {
    makeOwner();
    HGLOBAL block = Form().block();
    HWND dialog = CreateDialogIndirect(0, GlobalLock(block).value(), owner, TestDialogProc);
    GlobalUnlock(block);
    ASSERT_NE(dialog, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    HWND edit = GetDlgItem(dialog, 101);
    struct Case {
        UINT message;
        WPARAM wParam;
        bool asks;
    };
    const Case cases[] = {
        {WM_PAINT, 0, false},       {WM_MOUSEMOVE, 0, false},    {WM_LBUTTONDOWN, 0, false},
        {WM_TIMER, 1, false},       {WM_KEYUP, VK_TAB, false},   {WM_SYSKEYDOWN, VK_MENU, false},
        {WM_KEYDOWN, VK_TAB, true}, {WM_KEYDOWN, VK_DOWN, true}, {WM_CHAR, 'x', true},
    };
    for (const Case& c : cases) {
        SetFocus(edit);
        pump();
        record();
        MSG m{edit, c.message, c.wParam, 0, 0, POINT{}};
        EXPECT_TRUE(IsDialogMessage(dialog, &m));
        EXPECT_EQ(recorder.of(WM_GETDLGCODE, edit).empty(), !c.asks)
            << std::hex << c.message << " " << c.wParam;
        stopRecording();
    }
    DestroyWindow(dialog);
    GlobalFree(block);
}

TEST_F(Dialogs, ModalLoopsPassTheMessageFilter) {
    makeOwner();
    filterCodes.clear();
    filterHook = SetWindowsHookEx(WH_MSGFILTER, RecordFilter, 0, GetCurrentTask());
    std::vector<INT> focus;
    run({[this] { postKey(VK_TAB); }}, focus, [this] { postKey(VK_ESCAPE); });
    std::vector<INT> dialogCodes = filterCodes;
    filterCodes.clear();
    postKey(VK_RETURN);
    MessageBox(owner, "Filtered", "Box", MB_OK);
    UnhookWindowsHookEx(filterHook);
    ASSERT_FALSE(dialogCodes.empty());
    for (INT code : dialogCodes)
        EXPECT_EQ(code, MSGF_DIALOGBOX);
    ASSERT_FALSE(filterCodes.empty());
    for (INT code : filterCodes)
        EXPECT_EQ(code, MSGF_MESSAGEBOX);
}

TEST_F(Dialogs, InitDialogFalseLeavesTheFocusToTheProcedure) {
    makeOwner();
    initAnswer = FALSE;
    std::vector<INT> focus;
    run({}, focus, [this] { postKey(VK_ESCAPE); });
    // Nobody set the focus inside, so the dialog's activation gives it to the first tab stop.
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0], 101);
}

TEST_F(Dialogs, DefaultIdMovesTheHeavyBorder) {
    makeOwner();
    HGLOBAL block = Form().block();
    FarPtr<void> p = GlobalLock(block);
    HWND dialog = CreateDialogIndirect(0, p.value(), owner, TestDialogProc);
    GlobalUnlock(block);
    GlobalFree(block);
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(SendDlgItemMessage(dialog, IDCANCEL, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    // WM_NEXTDLGCTL by handle and by direction.
    SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, 301), TRUE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 301);
    SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, ItemHelpers) {
    makeOwner();
    HGLOBAL block = Form().block();
    FarPtr<void> p = GlobalLock(block);
    HWND dialog = CreateDialogIndirect(0, p.value(), owner, TestDialogProc);
    GlobalUnlock(block);
    GlobalFree(block);
    ASSERT_NE(dialog, 0);

    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    const Case cases[] = {
        {"abc", TRUE, 0, FALSE},        {"abc", FALSE, 0, FALSE},   {"70000", TRUE, 0, FALSE},
        {"70000", FALSE, 0, FALSE},     {"-1", TRUE, 0xFFFF, TRUE}, {"-1", FALSE, 0, FALSE},
        {"65535", FALSE, 65535, TRUE},  {"65535", TRUE, 0, FALSE},  {"32767", TRUE, 32767, TRUE},
        {"-32768", TRUE, 0x8000, TRUE}, {"-32769", TRUE, 0, FALSE}, {" 12 ", FALSE, 12, TRUE},
        {"12x", FALSE, 0, FALSE},       {"", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, 101, c.text);
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 101, &translated, c.isSigned), c.value)
            << c.text << " " << c.isSigned;
        EXPECT_EQ(translated, c.translated) << c.text << " " << c.isSigned;
    }
    SetDlgItemInt(dialog, 101, static_cast<UINT>(-5), TRUE);
    char text[16];
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(dialog, 101, 0xFFFB, FALSE);
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "65531");

    CheckRadioButton(dialog, 201, 203, 202);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 201), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 202), 1u);
    CheckDlgButton(dialog, 301, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 301), 1u);
    EXPECT_EQ(GetDlgItem(dialog, 999), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETDLGCODE, 0, 0), 0);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, BadTemplatesMakeNoDialog) {
    makeOwner();
    std::vector<BYTE> good = Form().bytes();
    for (std::size_t cut :
         {std::size_t(0), std::size_t(3), std::size_t(14), good.size() / 2, good.size() - 1}) {
        std::vector<BYTE> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(win16::user::ReadDialogTemplate(bytes).has_value()) << cut;
    }
    auto t = win16::user::ReadDialogTemplate(good);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->items.size(), 8u);
    EXPECT_EQ(t->faceName, "MS Sans Serif");
    EXPECT_EQ(t->items[1].className, "Edit");
    EXPECT_EQ(DialogBox(0, "NOSUCH", owner, TestDialogProc), -1);
}

} // namespace
