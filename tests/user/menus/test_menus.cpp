// Menus: the item functions, templates read bounded, tracking the bar with keys and the mouse (the
// messages the owner hears, in order, ending with the closing WM_MENUSELECT), WM_MENUCHAR, WM_ENTERIDLE
// and accelerators.
#include "../dialogs/ui_fixture.h"
#include "support/filter_codes.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_template.h"
#include "user/menus/popup_menu.h"

using win16::testing::filterCodes;
using win16::testing::filterHook;
using win16::testing::RecordFilter;
using namespace uitest;

namespace {

constexpr UINT kOpen = 101, kSave = 102, kExit = 103, kGrayed = 104, kOptions = 200;

class Menus : public UiTest {
  protected:
    HMENU file = 0;
    HMENU bar = 0;
    HMENU build() {
        file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, kOpen, "&Open");
        AppendMenu(file, MF_STRING | MF_CHECKED, kSave, "&Save\tCtrl+S");
        AppendMenu(file, MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
        AppendMenu(file, MF_STRING | MF_GRAYED, kGrayed, "&Grayed");
        AppendMenu(file, MF_STRING, kExit, "E&xit");
        bar = CreateMenu();
        AppendMenu(bar, MF_POPUP, file, "&File");
        AppendMenu(bar, MF_STRING, kOptions, "&Options!");
        return bar;
    }
    // The menu messages the owner heard, as (message, wParam, low word of lParam).
    std::vector<std::tuple<UINT, WPARAM, WORD>> menuTrail() {
        std::vector<std::tuple<UINT, WPARAM, WORD>> out;
        for (const Recorded& s : recorder.of(MessageKind::Sent))
            if (s.hwnd == owner && (s.message == WM_INITMENU || s.message == WM_INITMENUPOPUP ||
                                    s.message == WM_MENUSELECT || s.message == WM_MENUCHAR))
                out.emplace_back(s.message, s.wParam, LOWORD(s.lParam));
        return out;
    }
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> out;
        for (const Recorded& p : recorder.of(MessageKind::Received))
            if (p.message == WM_COMMAND) out.push_back(p.wParam);
        return out;
    }
};

TEST_F(Menus, ItemFunctions) {
    build();
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetMenuItemID(file, 1), kSave);
    EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(file, kSave, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), static_cast<UINT>((5 << 8) | MF_POPUP));
    EXPECT_EQ(GetMenuState(file, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(CheckMenuItem(bar, kSave, MF_UNCHECKED), MF_CHECKED); // found through the popup
    EXPECT_EQ(CheckMenuItem(file, 999, MF_CHECKED), -1);
    EXPECT_EQ(EnableMenuItem(file, kGrayed, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(file, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    char text[32];
    EXPECT_EQ(GetMenuString(file, kSave, text, sizeof text, MF_BYCOMMAND), 12);
    EXPECT_STREQ(text, "&Save\tCtrl+S");
    EXPECT_EQ(GetMenuString(file, kSave, text, 4, MF_BYCOMMAND), 3);
    EXPECT_STREQ(text, "&Sa");

    EXPECT_TRUE(InsertMenu(file, kExit, MF_BYCOMMAND | MF_STRING, 105, "&New"));
    EXPECT_EQ(GetMenuItemID(file, 4), 105u);
    EXPECT_TRUE(ModifyMenu(file, 105, MF_BYCOMMAND | MF_STRING, 106, "&Renamed"));
    EXPECT_EQ(GetMenuItemID(file, 4), 106u);
    EXPECT_TRUE(DeleteMenu(file, 106, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(file, 106, MF_BYCOMMAND));
    // RemoveMenu keeps the popup; DeleteMenu ends it.
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    EXPECT_TRUE(InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, file, "&File"));
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x7777, "bad"));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(DestroyMenu(bar));
}

TEST_F(Menus, TemplatesAreReadBounded) {
    // File popup (Open, separator, Exit) and a command item, as the resource compiler writes them.
    std::vector<BYTE> t = {0, 0,   0,   0,      MF_POPUP, 0,    '&', 'F', 0,   0,      0,   101,
                           0, '&', 'O', 0,      0,        0x08, 0,   0,   0,   MF_END, 0,   103,
                           0, 'E', 0,   MF_END, 0,        200,  0,   '&', 'O', 'p',    '!', 0};
    auto& table = win16::user::UiLayer::current().menus();
    HMENU m = win16::user::BuildMenuFromTemplate(table, t);
    ASSERT_NE(m, 0);
    EXPECT_EQ(GetMenuItemCount(m), 2);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(m, 0)), 3);
    EXPECT_EQ(GetMenuState(GetSubMenu(m, 0), 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(m, 1), 200u);
    // The header alone is an empty menu.
    HMENU empty = win16::user::BuildMenuFromTemplate(table, std::span<const BYTE>(t.data(), 4));
    EXPECT_EQ(GetMenuItemCount(empty), 0);
    DestroyMenu(empty);
    std::size_t before = table.size();
    for (std::size_t cut = 1; cut < t.size(); ++cut) {
        if (cut == 4) continue;
        std::vector<BYTE> part(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(win16::user::BuildMenuFromTemplate(table, part), 0) << cut;
    }
    EXPECT_EQ(table.size(), before); // nothing left behind by the refused ones
    // Popups nested past the limit.
    std::vector<BYTE> deep = {0, 0, 0, 0};
    for (int i = 0; i < 40; ++i)
        deep.insert(deep.end(), {MF_POPUP | MF_END, 0, 'x', 0});
    EXPECT_EQ(win16::user::BuildMenuFromTemplate(table, deep), 0);
    EXPECT_EQ(table.size(), before);
}

TEST_F(Menus, KeyboardTracking) {
    struct Case {
        const char* name;
        std::vector<std::pair<BYTE, BYTE>> keys; // (modifier or 0, key)
        std::vector<WPARAM> commands;
    };
    const Case cases[] = {
        {"Alt, Down, Enter", {{0, VK_MENU}, {0, VK_DOWN}, {0, VK_RETURN}}, {kOpen}},
        {"F10, Down, Down, Enter skips the separator",
         {{0, VK_F10}, {0, VK_DOWN}, {0, VK_DOWN}, {0, VK_DOWN}, {0, VK_DOWN}, {0, VK_RETURN}},
         {kExit}},
        {"Alt+F, X", {{VK_MENU, 'F'}, {0, 'X'}}, {kExit}},
        {"Alt+O runs the command item", {{VK_MENU, 'O'}}, {kOptions}},
        {"Alt, Right, Enter", {{0, VK_MENU}, {0, VK_RIGHT}, {0, VK_RETURN}}, {kOptions}},
        {"grayed item is not chosen", {{VK_MENU, 'F'}, {0, 'G'}, {0, VK_ESCAPE}, {0, VK_ESCAPE}}, {}},
        {"Esc twice leaves", {{VK_MENU, 'F'}, {0, VK_ESCAPE}, {0, VK_ESCAPE}}, {}},
    };
    makeOwner(build());
    for (const Case& c : cases) {
        record();
        recorder.clear(MessageKind::Received);
        for (auto [modifier, k] : c.keys) {
            if (modifier)
                postKeyWith(modifier, k);
            else
                postKey(k);
        }
        pump();
        EXPECT_EQ(commands(), c.commands) << c.name;
        auto trail = menuTrail();
        ASSERT_FALSE(trail.empty()) << c.name;
        EXPECT_EQ(trail.front(), std::make_tuple(UINT(WM_INITMENU), WPARAM(bar), WORD(0))) << c.name;
        EXPECT_EQ(trail.back(), std::make_tuple(UINT(WM_MENUSELECT), WPARAM(0), WORD(0xFFFF))) << c.name;
        stopRecording();
    }
}

TEST_F(Menus, MessagesOfOneKeyboardChoice) {
    makeOwner(build());
    record();
    postKeyWith(VK_MENU, 'F');
    postKey(VK_DOWN);
    postKey(VK_RETURN);
    pump();
    using T = std::tuple<UINT, WPARAM, WORD>;
    std::vector<T> expected = {
        T{WM_INITMENU, bar, 0},
        T{WM_MENUSELECT, file, MF_POPUP | MF_HILITE},
        T{WM_INITMENUPOPUP, file, 0},
        T{WM_MENUSELECT, kOpen, MF_HILITE},
        T{WM_MENUSELECT, kSave, MF_HILITE | MF_CHECKED},
        T{WM_MENUSELECT, 0, 0xFFFF},
    };
    EXPECT_EQ(menuTrail(), expected);
    EXPECT_EQ(commands(), std::vector<WPARAM>{kSave});
    // Idle while the menu was open: the owner heard WM_ENTERIDLE with MSGF_MENU... unless input never
    // ran out; here the keys were all there, so it is heard once the loop waits, or not at all.
    for (const Recorded& s : recorder.of(WM_ENTERIDLE, owner))
        EXPECT_EQ(s.wParam, MSGF_MENU);
}

TEST_F(Menus, UnknownLetterAsksMenuChar) {
    makeOwner(build());
    record();
    postKeyWith(VK_MENU, 'F');
    postKey('Q');
    postKey(VK_ESCAPE);
    postKey(VK_ESCAPE);
    pump();
    auto chars = recorder.of(WM_MENUCHAR, owner);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 'q');
    EXPECT_EQ(LOWORD(chars[0].lParam), MF_POPUP);
    EXPECT_EQ(HIWORD(chars[0].lParam), file);
}

TEST_F(Menus, AltLetterWithoutMnemonicLeavesMenuMode) {
    makeOwner(build());
    record();
    postKeyWith(VK_MENU, 'Q');
    postKey('O'); // the mnemonic of a command item: it must reach the window as a character
    pump();
    using T = std::tuple<UINT, WPARAM, WORD>;
    std::vector<T> expected = {T{WM_INITMENU, bar, 0}, T{WM_MENUCHAR, 'q', 0}, T{WM_MENUSELECT, 0, 0xFFFF}};
    EXPECT_EQ(menuTrail(), expected);
    EXPECT_TRUE(recorder.of(WM_ENTERIDLE, owner).empty());
    EXPECT_TRUE(commands().empty());
    std::vector<WPARAM> chars;
    for (const Recorded& p : recorder.of(MessageKind::Received))
        if (p.message == WM_CHAR) chars.push_back(p.wParam);
    EXPECT_EQ(chars, std::vector<WPARAM>{'o'});
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Menus, EnterIdleWhileTheMenuWaits) {
    makeOwner(build());
    record();
    bool idleWithMenuOpen = false;
    idleSteps.push_back([&] {
        idleWithMenuOpen = true;
        postKey(VK_ESCAPE);
        postKey(VK_ESCAPE);
    });
    postKeyWith(VK_MENU, 'F');
    pump();
    EXPECT_TRUE(idleWithMenuOpen);
    auto idles = recorder.of(WM_ENTERIDLE, owner);
    ASSERT_FALSE(idles.empty());
    EXPECT_EQ(idles[0].wParam, MSGF_MENU);
    EXPECT_EQ(menuTrail().back(), std::make_tuple(UINT(WM_MENUSELECT), WPARAM(0), WORD(0xFFFF)));
}

TEST_F(Menus, ABoxPutUpWhileTheMenuWaitsEndsTheMenu) {
    makeOwner(build());
    record();
    idleSteps.push_back([&] {
        postKey(VK_RETURN);
        MessageBox(owner, "Meanwhile", "Box", MB_OK);
        postKey('O'); // after the box: the menu is over, so this is a character again
    });
    postKeyWith(VK_MENU, 'F');
    pump();
    EXPECT_EQ(recorder.of(WM_CANCELMODE, owner).size(), 1u);
    EXPECT_TRUE(commands().empty());
    std::vector<WPARAM> chars;
    for (const Recorded& p : recorder.of(MessageKind::Received))
        if (p.message == WM_CHAR) chars.push_back(p.wParam);
    EXPECT_EQ(chars, std::vector<WPARAM>{'o'});
    EXPECT_EQ(menuTrail().back(), std::make_tuple(UINT(WM_MENUSELECT), WPARAM(0), WORD(0xFFFF)));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(Menus, GreyedItemUnderTheHighlightStaysGrey) {
    makeOwner(build());
    auto countIn = [&](HWND popup, int color) {
        RECT r;
        GetWindowRect(popup, &r);
        int n = 0;
        for (INT y = r.top; y < r.bottom; ++y)
            for (INT x = r.left; x < r.right; ++x)
                n += win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)) == GetSysColor(color);
        return n;
    };
    int grey = -1, highlighted = -1;
    idleSteps.push_back([&] {
        HWND popup = FindWindow(win16::user::kPopupMenuClass, nullptr);
        ASSERT_NE(popup, 0);
        grey = countIn(popup, COLOR_GRAYTEXT);
        highlighted = countIn(popup, COLOR_HIGHLIGHT);
        postKey(VK_ESCAPE);
        postKey(VK_ESCAPE);
    });
    postKeyWith(VK_MENU, 'F');
    postKey(VK_DOWN);
    postKey(VK_DOWN); // Open, Save, then the greyed item past the separator
    pump();
    EXPECT_GT(highlighted, 0) << "the greyed item is under the highlight";
    EXPECT_GT(grey, 10) << "its text is drawn grey";
}

TEST_F(Menus, CheckMarkBitmapsTakeTheCheckMarksPlace) {
    makeOwner(build());
    HDC screen = GetDC(0);
    HBITMAP mark = CreateCompatibleBitmap(screen, 8, 8);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, mark);
    RECT all{0, 0, 8, 8};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &all, red);
    DeleteObject(red);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(0, screen);
    // Open gets a bitmap for its unchecked look; Save (checked) keeps the standard check mark.
    EXPECT_TRUE(SetMenuItemBitmaps(file, kOpen, MF_BYCOMMAND, mark, 0));
    EXPECT_FALSE(SetMenuItemBitmaps(file, 999, MF_BYCOMMAND, mark, 0));
    std::vector<int> redPerRow;
    idleSteps.push_back([&] {
        HWND popup = FindWindow(win16::user::kPopupMenuClass, nullptr);
        ASSERT_NE(popup, 0);
        RECT r;
        GetWindowRect(popup, &r);
        int inRow = 0;
        for (INT y = r.top; y < r.bottom; ++y) {
            for (INT x = r.left; x < r.left + 16; ++x)
                inRow += win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)) == RGB(255, 0, 0);
            if (inRow && (y - r.top) % 18 == 17) {
                redPerRow.push_back(inRow);
                inRow = 0;
            }
        }
        postKey(VK_ESCAPE);
        postKey(VK_ESCAPE);
    });
    postKeyWith(VK_MENU, 'F');
    pump();
    EXPECT_EQ(redPerRow, std::vector<int>{64}) << "the whole 8 by 8 bitmap beside Open, and nowhere else";
    DeleteObject(mark);
}

TEST_F(Menus, MouseTracking) {
    makeOwner(build());
    RECT fileBox = win16::user::MenuBarItemScreenRect(owner, 0);
    RECT optionsBox = win16::user::MenuBarItemScreenRect(owner, 1);
    ASSERT_FALSE(IsRectEmpty(&fileBox));
    // A click on File opens it; a click on its second item chooses Save.
    record();
    idleSteps.push_back([&] {
        POINT at{static_cast<INT>(fileBox.left + 10), static_cast<INT>(fileBox.bottom + 8 + 18)};
        postClick(at.x, at.y);
    });
    postClick(static_cast<INT>(fileBox.left + 5), static_cast<INT>(fileBox.top + 5));
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{kSave});
    auto selects = recorder.of(WM_MENUSELECT, owner);
    ASSERT_GE(selects.size(), 3u);
    EXPECT_EQ(LOWORD(selects[0].lParam) & MF_MOUSESELECT, MF_MOUSESELECT);
    EXPECT_EQ(LOWORD(selects.back().lParam), 0xFFFF);

    // The command item on the bar runs at once; a click outside leaves without a command.
    recorder.clear(MessageKind::Received);
    postClick(static_cast<INT>(optionsBox.left + 5), static_cast<INT>(optionsBox.top + 5));
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{kOptions});
    recorder.clear(MessageKind::Received);
    idleSteps.push_back([&] { postClick(300, 250); });
    postClick(static_cast<INT>(fileBox.left + 5), static_cast<INT>(fileBox.top + 5));
    pump();
    EXPECT_TRUE(commands().empty());
}

TEST_F(Menus, TrackPopupMenuWithOwnerDrawnItems) {
    makeOwner();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, kOpen, "&Open");
    AppendMenu(popup, MF_OWNERDRAW, kSave, static_cast<DWORD>(0x1234));
    AppendMenu(popup, MF_STRING, kExit, "E&xit");
    record();
    bool shown = false;
    idleSteps.push_back([&] {
        shown = FindWindow("#32768", nullptr) != 0;
        postKey(VK_DOWN);
        postKey(VK_DOWN);
        postKey(VK_RETURN);
    });
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 100, 0, owner, nullptr));
    pump();
    EXPECT_TRUE(shown);
    EXPECT_EQ(commands(), std::vector<WPARAM>{kSave});
    EXPECT_EQ(FindWindow("#32768", nullptr), 0); // the popup went away
    auto trail = menuTrail();
    ASSERT_GE(trail.size(), 3u);
    EXPECT_EQ(trail[0], std::make_tuple(UINT(WM_INITMENU), WPARAM(popup), WORD(0)));
    EXPECT_EQ(trail[1], std::make_tuple(UINT(WM_INITMENUPOPUP), WPARAM(popup), WORD(0)));
    // The owner measured and drew the owner-drawn item, with its data and the menu's type.
    EXPECT_EQ(recorder.of(WM_MEASUREITEM, owner).size(), 1u);
    bool drewIt = false, drewItSelected = false;
    for (const Recorded& r : recorder.of(WM_DRAWITEM)) {
        const DRAWITEMSTRUCT& d = r.draw;
        if (d.CtlType != ODT_MENU || d.itemID != kSave || d.itemData != 0x1234) continue;
        EXPECT_EQ(d.hwndItem, popup);
        drewIt = true;
        drewItSelected |= (d.itemState & ODS_SELECTED) != 0;
    }
    EXPECT_TRUE(drewIt);
    EXPECT_TRUE(drewItSelected); // drawn again when Down reached it
    DestroyMenu(popup);
}

TEST_F(Menus, SystemMenuSendsSysCommandThroughTheMessageFilter) {
    makeOwner(build());
    HMENU system = GetSystemMenu(owner, FALSE);
    ASSERT_NE(system, 0);
    record();
    filterCodes.clear();
    filterHook = SetWindowsHookEx(WH_MSGFILTER, RecordFilter, 0, GetCurrentTask());
    postKeyWith(VK_MENU, VK_SPACE);
    postKey('C');
    pump();
    UnhookWindowsHookEx(filterHook);
    auto popups = recorder.of(WM_INITMENUPOPUP, owner);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(HIWORD(popups[0].lParam), TRUE); // the system menu
    EXPECT_EQ(popups[0].wParam, system);
    // Restore is grayed for a window that is neither an icon nor maximized.
    EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    bool sawClose = false;
    for (const Recorded& p : recorder.of(MessageKind::Received))
        sawClose |= p.message == WM_SYSCOMMAND && p.wParam == SC_CLOSE;
    EXPECT_TRUE(sawClose);
    EXPECT_FALSE(IsWindow(owner)); // SC_CLOSE closed it
    ASSERT_FALSE(filterCodes.empty());
    for (INT code : filterCodes)
        EXPECT_EQ(code, MSGF_MENU);
}

TEST_F(Menus, AChangedSystemMenuGoesWithItsWindow) {
    HWND first = CreateWindow("UiOwner", "First", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, 0);
    HMENU system = GetSystemMenu(first, FALSE);
    ASSERT_NE(system, 0);
    const INT items = GetMenuItemCount(system);
    AppendMenu(system, MF_STRING, 0x100, "Extra");
    ASSERT_EQ(GetMenuItemCount(system), items + 1);
    DestroyWindow(first);
    HWND second = CreateWindow("UiOwner", "Second", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, 0);
    ASSERT_EQ(second, first); // the freed handle is the next one given out
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(second, FALSE)), items);
    DestroyWindow(second);
}

TEST_F(Menus, Accelerators) {
    makeOwner(build());
    // Ctrl+S as a virtual key, 'x' as a character, Shift+F5, and one for the grayed item.
    std::vector<BYTE> table = {FVIRTKEY | FCONTROL,
                               'S',
                               0,
                               kSave & 0xFF,
                               0,
                               0,
                               'x',
                               0,
                               kExit & 0xFF,
                               0,
                               FVIRTKEY | FSHIFT,
                               VK_F5,
                               0,
                               kOpen & 0xFF,
                               0,
                               0x80 | FVIRTKEY,
                               VK_F6,
                               0,
                               kGrayed & 0xFF,
                               0};
    HGLOBAL accel = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(table.size()));
    FarPtr<void> p = GlobalLock(accel);
    std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(table.size()), win16::Access::Write),
                table.data(), table.size());
    GlobalUnlock(accel);
    struct Case {
        UINT message;
        WPARAM key;
        BYTE held; // a key held down meanwhile
        INT translated;
        std::vector<WPARAM> commands;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'S', VK_CONTROL, 1, {kSave}},
        {WM_KEYDOWN, 'S', 0, 0, {}},
        {WM_CHAR, 'x', 0, 1, {kExit}},
        {WM_CHAR, 'X', 0, 0, {}},
        {WM_KEYDOWN, VK_F5, VK_SHIFT, 1, {kOpen}},
        {WM_KEYDOWN, VK_F5, 0, 0, {}},
        {WM_KEYDOWN, VK_F6, 0, 1, {}}, // grayed: swallowed, no command
        {WM_KEYUP, 'S', VK_CONTROL, 0, {}},
    };
    for (const Case& c : cases) {
        if (c.held) system.user().postKey(c.held, 0, true);
        pump();
        std::vector<WPARAM> got;
        MSG msg{owner, c.message, c.key, 0, 0, {0, 0}};
        record();
        EXPECT_EQ(TranslateAccelerator(owner, accel, &msg), c.translated) << c.key;
        for (const Recorded& s : recorder.of(WM_COMMAND, owner)) {
            got.push_back(s.wParam);
            EXPECT_EQ(HIWORD(s.lParam), 1);
        }
        stopRecording();
        EXPECT_EQ(got, c.commands) << c.key;
        if (c.held) system.user().postKey(c.held, 0, false);
        pump();
    }
    GlobalFree(accel);
}

// A command's popup is opened for it as the menu would be, so that its owner greys its items there.
TEST_F(Menus, AcceleratorsInitializeThePopupOfTheirItem) {
    makeOwner(build());
    std::vector<BYTE> table = {FVIRTKEY,        VK_F5, 0, kSave & 0xFF,    0,
                               0x80 | FVIRTKEY, VK_F6, 0, kOptions & 0xFF, 0};
    HGLOBAL accel = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(table.size()));
    FarPtr<void> p = GlobalLock(accel);
    std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(table.size()), win16::Access::Write),
                table.data(), table.size());
    GlobalUnlock(accel);
    using T = std::tuple<UINT, WPARAM, WORD>;
    struct Case {
        WPARAM key;
        std::vector<T> trail;
    };
    const Case cases[] = {
        {VK_F5, {T{WM_INITMENU, bar, 0}, T{WM_INITMENUPOPUP, file, 0}}},
        {VK_F6, {T{WM_INITMENU, bar, 0}}}, // an item of the bar itself has no popup
    };
    for (const Case& c : cases) {
        MSG msg{owner, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
        record();
        EXPECT_EQ(TranslateAccelerator(owner, accel, &msg), 1) << c.key;
        stopRecording();
        EXPECT_EQ(menuTrail(), c.trail) << c.key;
    }
    GlobalFree(accel);
}

} // namespace
