// Detail texts of the menu, scroll-bar, system-command, timer and system-wide messages.
#include <string>

#include "describe_fixture.h"
#include "families.h"
#include "menu_details.h"
#include "system_details.h"

namespace {

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
};

#define ALL_MENU_FLAGS                                                                                       \
    "MF_BITMAP MF_CHECKED MF_DISABLED MF_ &GRAYED MF_MOUSESELECT MF_OWNERDRAW MF_POPUP MF_SEPARATOR "        \
    "MF_SYSMENU"

const Case parameterCases[] = {
    // System commands: the low four bits are cleared for the name, kept for "Undefined".
    {WM_SYSCOMMAND, 0xF012, MAKELPARAM(10, 20),
     "System Code SC_MOVE \r\n x Cursor Pos. 10 \r\n y Cursor Pos 20"},
    {WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(-1, 0x8000),
     "System Code SC_CLOSE \r\n x Cursor Pos. -1 \r\n y Cursor Pos -32768"},
    {WM_SYSCOMMAND, 0xF15F, 0, "System Code SC_HOTKEY \r\n x Cursor Pos. 0 \r\n y Cursor Pos 0"},
    {WM_SYSCOMMAND, 0xF110, 0, "System Code Undefined -3824 \r\n x Cursor Pos. 0 \r\n y Cursor Pos 0"},
    {WM_SYSCOMMAND, 0x0100, 0, "System Code Undefined 256 \r\n x Cursor Pos. 0 \r\n y Cursor Pos 0"},
    {WM_SYSCOMMAND, 0xF0A5, 0, "System Code Undefined -3931 \r\n x Cursor Pos. 0 \r\n y Cursor Pos 0"},
    {WM_SYSCOMMAND, 0xF160, 0, "System Code Undefined -3744 \r\n x Cursor Pos. 0 \r\n y Cursor Pos 0"},
    {WM_TIMER, 7, 0, " Set Timer: Timer Id: 7"},
    // The two scroll texts differ in punctuation and line breaks; the name comes from wParam.
    {WM_HSCROLL, SB_THUMBTRACK, MAKELPARAM(40, 0x123),
     "Cursor Position: 40 \r\n message: SB_THUMBTRACK \r\n control Handle 291"},
    {WM_HSCROLL, SB_LEFT, 0, "Cursor Position: 0 \r\n message: SB_LEFT \r\n control Handle 0"},
    {WM_HSCROLL, SB_ENDSCROLL, 0, "Cursor Position: 0 \r\n message: SB_ENDSCROLL \r\n control Handle 0"},
    {WM_VSCROLL, SB_TOP, MAKELPARAM(3, 5), "Cursor Position: 3 \r\n message SB_TOP: control Handle 5"},
    {WM_VSCROLL, SB_LINEDOWN, 0, "Cursor Position: 0 \r\n message SB_LINEDOWN: control Handle 0"},
    {WM_VSCROLL, 9, 0, "Cursor Position: 0 \r\n message : control Handle 0"},
    {WM_VSCROLL, 0xFFFF, 0, "Cursor Position: 0 \r\n message : control Handle 0"},
    {WM_INITMENU, 0x45, 0, " Initializing Menu: 69"},
    {WM_INITMENUPOPUP, 0x30, MAKELPARAM(2, 1),
     " Initializing Pop Up Menu: 48, index 2 \r\n Is a System Menu"},
    {WM_INITMENUPOPUP, 0x30, MAKELPARAM(2, 0), " Initializing Pop Up Menu: 48, index 2 \r\n "},
    // Menu flags: the last blank is dropped; unnamed bits add nothing; the handle only for system menus.
    {WM_MENUSELECT, 0x101, MAKELPARAM(0x0018, 9),
     "Menu Was Selected: \r\n menu 257 \r\n menu Flags: MF_CHECKED MF_POPUP \r\n "},
    {WM_MENUSELECT, 1, MAKELPARAM(MF_GRAYED, 0),
     "Menu Was Selected: \r\n menu 1 \r\n menu Flags: MF_ &GRAYED \r\n "},
    {WM_MENUSELECT, 1, MAKELPARAM(0x0080, 0), "Menu Was Selected: \r\n menu 1 \r\n menu Flags:  \r\n "},
    {WM_MENUSELECT, 1, 0, "Menu Was Selected: \r\n menu 1 \r\n menu Flags:  \r\n "},
    {WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0),
     "Menu Was Selected: \r\n menu 0 \r\n menu Flags: " ALL_MENU_FLAGS " \r\n Handle 0"},
    {WM_MENUSELECT, 0xF060, MAKELPARAM(MF_SYSMENU | MF_POPUP, 0x8055),
     "Menu Was Selected: \r\n menu -4000 \r\n menu Flags: MF_POPUP MF_SYSMENU \r\n Handle -32683"},
    // The kind of menu runs together; a NUL character prints nothing.
    {WM_MENUCHAR, 'F', MAKELPARAM(MF_POPUP | MF_SYSMENU, 7),
     "Key Pressed on menu: key F \r\n the menu is: MF_POPUPMF_SYSMENU \r\n Selected Id: 7"},
    {WM_MENUCHAR, 'x', MAKELPARAM(MF_SYSMENU, 0),
     "Key Pressed on menu: key x \r\n the menu is: MF_SYSMENU \r\n Selected Id: 0"},
    {WM_MENUCHAR, 0, 0, "Key Pressed on menu: key  \r\n the menu is:  \r\n Selected Id: 0"},
    {WM_ENTERIDLE, MSGF_DIALOGBOX, 0x22, "The Dialog Box of HWND 34 is Entering idle state"},
    {WM_ENTERIDLE, MSGF_MENU, MAKELPARAM(0x22, 0x99), "The Menu of HWND 34 is Entering idle state"},
    {WM_ENTERIDLE, 1, 0x22, "The  of HWND 34 is Entering idle state"},
    {WM_CANCELMODE, 0, 0, " Cancel Internal Modes"},
    // System-wide notifications.
    {WM_QUERYENDSESSION, 0, 0, "User want to end Window session"},
    {WM_ENDSESSION, 1, 0, "Session being ended"},
    {WM_ENDSESSION, 0, 0, "Session Not Being ended"},
    {WM_SYSTEMERROR, 0, 0, "System Error"},
    {WM_SYSCOLORCHANGE, 0, 0, "System Color setting changed"},
    {WM_FONTCHANGE, 0, 0, "Pool of font resources changed"},
    {WM_TIMECHANGE, 0, 0, "System Time changed"},
    {WM_SPOOLERSTATUS, 1, MAKELPARAM(3, 9),
     "Job Added to spooler queue: \r\n SP_JOBSTATUS = 1 \r\n Jobs in queue = 3"},
    {WM_COMPACTING, 0x4000, 0, "Too much time spent in compatting; Percentage is: 33 "},
    {WM_COMPACTING, 0, 0, "Too much time spent in compatting; Percentage is: 0 "},
    {WM_POWER, 1, 0, "The System is to enter/exit Power suspended mode \r\n the mode is PWR_OK"},
    {WM_POWER, 0xFFFF, 0, "The System is to enter/exit Power suspended mode \r\n the mode is PWR_FAIL"},
    {WM_POWER, 3, 0, "The System is to enter/exit Power suspended mode \r\n the mode is PWR_CRITICALRESUME"},
    {WM_POWER, 0, 0, "The System is to enter/exit Power suspended mode \r\n the mode is "},
    {WM_COMMNOTIFY, 2, MAKELPARAM(CN_EVENT, 0), "Notification from a Com Port: 2 ; CN_EVENT"},
    {WM_COMMNOTIFY, 0, MAKELPARAM(CN_RECEIVE, 0xFFFF), "Notification from a Com Port: 0 ; CN_RECEIVE"},
    {WM_COMMNOTIFY, 2, MAKELPARAM(3, 0), "Notification from a Com Port: 2 ; "},
    {WM_COMMNOTIFY, 2, MAKELPARAM(5, 0), "Notification from a Com Port: 2 ; "},
    {WM_QUERYNEWPALETTE, 0, 0, "About to receive the imput focus, may realize the palette"},
    {WM_PALETTEISCHANGING, 0x20, 0, "The window 32 is going to realize its own palette"},
    {WM_PALETTECHANGED, 0x8000, 0, "The window -32768 has realized its own palette"},
};

class MenuSystemDetailTest : public FarMemoryTest {};

TEST_F(MenuSystemDetailTest, TextsFromParameters) {
    for (const Case& c : parameterCases)
        EXPECT_EQ(Detail(FormatMenuSystemDetail, c.message, c.wParam, c.lParam), c.text)
            << "message " << c.message << " wParam " << c.wParam;
}

// The family answers for exactly its own messages; every other number is left for the others.
TEST_F(MenuSystemDetailTest, KnowsExactlyItsMessages) {
    auto own = [](UINT m) {
        return m == 17 || (m >= 21 && m <= 23) || m == 26 || m == 27 || (m >= 29 && m <= 31) || m == 42 ||
               m == 65 || m == 68 || m == 72 || (m >= 274 && m <= 279) || (m >= 287 && m <= 289) ||
               (m >= 783 && m <= 785);
    };
    for (UINT message = 0; message < 1100; ++message) {
        char detail[DETAIL_SIZE] = "";
        // Text pointers are null here, so the messages that read one read nothing.
        BOOL known = FormatMenuSystemDetail(detail, message, 0, 0);
        EXPECT_EQ(known != FALSE, own(message)) << message;
        if (!known) {
            EXPECT_STREQ(detail, "") << message;
        }
    }
}

TEST(CompactingPercentage, ScaleOf0xF000WithoutDividingByZero) {
    struct {
        WPARAM wParam;
        INT percent;
    } cases[] = {
        {0x2000, 14}, {0x4000, 33}, {0x7800, 50}, {0x7801, 100}, {0xF000, 100},
        {0x1000, 6},  {1, 0},       {0, 0},       {0xF001, 100}, {0xFFFF, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompactingPercentage(c.wParam), c.percent) << c.wParam;
}

TEST(ScrollNames, BothTablesAndCodesBeyondThem) {
    struct {
        WORD code;
        const char *horz, *vert;
    } cases[] = {
        {SB_LINEUP, "SB_LINELEFT", "SB_LINEUP"},
        {SB_PAGEDOWN, "SB_PAGERIGHT", "SB_PAGEDOWN"},
        {SB_THUMBPOSITION, "SB_THUMBPOSITION", "SB_THUMBPOSITION"},
        {SB_BOTTOM, "SB_RIGHT", "SB_BOTTOM"},
        {SB_ENDSCROLL, "SB_ENDSCROLL", "SB_ENDSCROLL"},
        {9, "", ""},
        {0x8000, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(HorzScrollName(c.code), c.horz) << c.code;
        EXPECT_STREQ(VertScrollName(c.code), c.vert) << c.code;
    }
}

TEST_F(MenuSystemDetailTest, SectionAndDeviceNamesFromTheApplication) {
    struct {
        SEGPTR text;
        const char* shown;
    } cases[] = {
        {PlaceText("windows"), "windows"},
        {PlaceText(""), ""},
        {0, "(null)"}, // the whole file changed
        {kNowhere, "(unreadable)"},
        {PlaceUnterminated("intl"), "intl"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Detail(FormatMenuSystemDetail, WM_WININICHANGE, 0, c.text),
                  std::string("Win.Ini changed; the changed section is:") + c.shown + " ");
        EXPECT_EQ(Detail(FormatMenuSystemDetail, WM_DEVMODECHANGE, 0, c.text),
                  std::string("The Device Mode Setting has changed to: ") + c.shown);
    }
}

TEST_F(MenuSystemDetailTest, LongSectionNameIsCutWithTheDetail) {
    std::string text = Detail(FormatMenuSystemDetail, WM_WININICHANGE, 0, PlaceText(std::string(700, 's')));
    std::string head = "Win.Ini changed; the changed section is:";
    EXPECT_EQ(text, head + std::string(511 - head.size(), 's'));
}

} // namespace
