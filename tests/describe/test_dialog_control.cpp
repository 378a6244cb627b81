// Detail texts of the dialog and control messages and of the owner-draw records.
#include <string>

#include "describe_fixture.h"
#include "families.h"

namespace {

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
};

const Case parameterCases[] = {
    {WM_CTLCOLOR, 0x31, MAKELPARAM(0x40, CTLCOLOR_EDIT),
     "HDC 49 \r\n Child Window: 64 \r\n Control Type Edit control "},
    {WM_CTLCOLOR, 1, MAKELPARAM(2, CTLCOLOR_STATIC),
     "HDC 1 \r\n Child Window: 2 \r\n Control Type Static control "},
    {WM_CTLCOLOR, 1, MAKELPARAM(2, CTLCOLOR_MSGBOX),
     "HDC 1 \r\n Child Window: 2 \r\n Control Type Message box "},
    {WM_CTLCOLOR, 1, MAKELPARAM(2, 7), "HDC 1 \r\n Child Window: 2 \r\n Control Type "},
    // A nonzero lParam in any of its words names the window by wParam.
    {WM_NEXTDLGCTL, 0x0234, 1, "Set foucus to the 564 window"},
    {WM_NEXTDLGCTL, 0x0234, MAKELPARAM(0, 1), "Set foucus to the 564 window"},
    {WM_NEXTDLGCTL, 0, 0, "Set Focus to next WM_TABSTOP"},
    {WM_NEXTDLGCTL, 1, 0, "Set Focus to previous WM_TABSTOP"},
    {WM_GETDLGCODE, 0, 0, "Get How the procedure handle TAB and arrow messages"},
    {WM_INITDIALOG, 5, 6, ""},
    {WM_SETFONT, 0x77, MAKELPARAM(1, 0), "Setting Font 119 Redraw = TRUE"},
    {WM_SETFONT, 0x77, MAKELPARAM(0, 1), "Setting Font 119 Redraw = FALSE"},
    {WM_GETFONT, 0, 0, "Get The Font"},
    {WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(0x50, 101), "Notification from Child 80 ID 101: WM_CREATE"},
    {WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(0x50, 0xFFFF), "Notification from Child 80 ID -1: WM_DESTROY"},
    {WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(10, 20),
     "Mouse pressed on child in position: x 10 y 20 Button: Left"},
    {WM_PARENTNOTIFY, WM_RBUTTONDOWN, MAKELPARAM(-5, 20),
     "Mouse pressed on child in position: x -5 y 20 Button: Right"},
    {WM_PARENTNOTIFY, WM_MBUTTONDOWN, 0, "Mouse pressed on child in position: x 0 y 0 Button: Central"},
    {WM_PARENTNOTIFY, WM_LBUTTONUP, 0, "Mouse pressed on child in position: x 0 y 0 Button: "},
    {WM_DROPFILES, 0x99, 0, "Drop Handle"},
};

class DialogControlDetailTest : public FarMemoryTest {};

TEST_F(DialogControlDetailTest, TextsFromParameters) {
    for (const Case& c : parameterCases)
        EXPECT_EQ(Detail(FormatDialogControlDetail, c.message, c.wParam, c.lParam), c.text)
            << "message " << c.message << " wParam " << c.wParam;
}

TEST_F(DialogControlDetailTest, InitDialogIsKnownButHasNoText) {
    char detail[DETAIL_SIZE] = "";
    EXPECT_TRUE(FormatDialogControlDetail(detail, WM_INITDIALOG, 0, 0));
    EXPECT_STREQ(detail, "");
}

// The family (with its owner-draw, clipboard, MDI and DDE parts) answers for exactly its messages.
TEST_F(DialogControlDetailTest, KnowsExactlyItsMessages) {
    auto own = [](UINT m) {
        return m == 25 || m == 40 || (m >= 43 && m <= 45) || m == 48 || m == 49 || m == 57 || m == 135 ||
               m == 272 || m == 528 || (m >= 544 && m <= 553) || m == 560 || m == 563 ||
               (m >= 768 && m <= 782) || (m >= 992 && m <= 1000);
    };
    for (UINT message = 0; message < 1100; ++message) {
        char detail[DETAIL_SIZE] = "";
        BOOL known = FormatDialogControlDetail(detail, message, 0, 0);
        EXPECT_EQ(known != FALSE, own(message)) << message;
        if (!known) {
            EXPECT_STREQ(detail, "") << message;
        }
    }
}

DRAWITEMSTRUCT SampleDraw(UINT ctlType, UINT action, UINT state) {
    return DRAWITEMSTRUCT{ctlType, 7, 3, action, state, 0x40, 0x99, {1, 2, 30, 40}, 0x00012345};
}

std::string DrawText(const std::string& type, const std::string& action, const std::string& state) {
    return "Control Id: 7 \r\n Control Type " + type + " \r\n Item ID 3 \r\n Action " + action +
           " \r\n State " + state + " \r\n Hwnd 64 \r\n RECT l: 1 r: 30 t: 2 b: 40 \r\n Item Data 74565";
}

TEST_F(DialogControlDetailTest, DrawItemTypesAndFlagLists) {
    struct {
        UINT ctlType, action, state;
        const char *type, *actionText, *stateText;
    } cases[] = {
        {ODT_LISTBOX, 0x0003, 0x0011, "Owner-drawn list box ", "ODA_DRAWENTIRE &ODA_SELECT ",
         "ODS_FOCUS &ODS_SELECTED "},
        {ODT_MENU, ODA_FOCUS, 0, "Owner-drawn menu ", "ODA_FOCUS ", ""},
        {ODT_COMBOBOX, 0x0007, 0x001F, "Owner-drawn combo box ", "ODA_DRAWENTIRE &ODA_FOCUS &ODA_SELECT ",
         "ODS_CHECKED &ODS_DISABLED &ODS_FOCUS &ODS_GRAYED &ODS_SELECTED "},
        {ODT_BUTTON, 0xFFF8, 0xFFE0, "Owner-drawn button", "", ""},
        {5, 0, ODS_GRAYED, "Not Standard", "", "ODS_GRAYED "},
        {0, 0, 0, "Not Standard", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detail(FormatDialogControlDetail, WM_DRAWITEM, 7,
                         PlaceRecord(SampleDraw(c.ctlType, c.action, c.state))),
                  DrawText(c.type, c.actionText, c.stateText));
}

TEST_F(DialogControlDetailTest, MeasureDeleteAndCompareRecords) {
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, 100, 4, 50, 16, 9};
    MEASUREITEMSTRUCT measureCombo{ODT_COMBOBOX, 0xFFFF, 0xFFFF, 50, 16, 0xFFFFFFFF};
    DELETEITEMSTRUCT remove{ODT_LISTBOX, 5, 2, 0x30, 1000};
    DELETEITEMSTRUCT removeCombo{3, 5, 2, 0x30, 0x80000000};
    COMPAREITEMSTRUCT compare{ODT_COMBOBOX, 5, 0x30, 1, 100, 2, 200};
    COMPAREITEMSTRUCT compareList{ODT_LISTBOX, 5, 0x30, 0xFFFF, 0, 7, 0xFFFFFFFE};
    struct {
        UINT message;
        WPARAM wParam;
        SEGPTR record;
        const char* text;
    } cases[] = {
        // Only wParam 0xFFFF says the combo box's edit control; the height goes under the second label.
        {WM_MEASUREITEM, 100, PlaceRecord(measure),
         " From Menu \r\n MEASUREITEMSTRUCT INFO \r\n CtlType = 2 \r\n CtlID =  100 \r\n itemID 0 4 \r\n "
         "itemWidth = 50 \r\n itemWidth = 16 \r\n itemData = 9"},
        {WM_MEASUREITEM, 0xFFFF, PlaceRecord(measureCombo),
         " From Edit Control of Combo Box \r\n MEASUREITEMSTRUCT INFO \r\n CtlType = 3 \r\n CtlID = -1 \r\n "
         "itemID 0 -1 \r\n itemWidth = 50 \r\n itemWidth = 16 \r\n itemData = -1"},
        {WM_DELETEITEM, 5, PlaceRecord(remove),
         "Control Identifier: 5 \r\n DELETEITEMSTRUCT INFO \r\n CtlType = Listbox \r\n CtlID =  5 \r\n "
         "itemID 0 2 "
         "\r\n HWND = 48 \r\n itemData = 1000"},
        {WM_DELETEITEM, 5, PlaceRecord(removeCombo),
         "Control Identifier: 5 \r\n DELETEITEMSTRUCT INFO \r\n CtlType = Combo Box \r\n CtlID =  5 \r\n "
         "itemID 0 "
         "2 \r\n HWND = 48 \r\n itemData = -2147483648"},
        {WM_COMPAREITEM, 5, PlaceRecord(compare),
         "Control Identifier: 5 \r\n DELETEITEMSTRUCT INFO \r\n CtlType = Combo Box \r\n CtlID =  5 \r\n "
         "itemID 0 "
         "1 \r\n HWND = 48 \r\n itemID1 = 1   itemData1 = 100 \r\n itemID2 = 2   itemData2 = 200"},
        {WM_COMPAREITEM, 5, PlaceRecord(compareList),
         "Control Identifier: 5 \r\n DELETEITEMSTRUCT INFO \r\n CtlType = Listbox \r\n CtlID =  5 \r\n "
         "itemID 0 "
         "-1 \r\n HWND = 48 \r\n itemID1 = -1   itemData1 = 0 \r\n itemID2 = 7   itemData2 = -2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detail(FormatDialogControlDetail, c.message, c.wParam, c.record), c.text) << c.message;
}

TEST_F(DialogControlDetailTest, OwnerDrawRecordsThatCannotBeReadWhole) {
    struct {
        UINT message;
        SEGPTR record;
    } cases[] = {
        {WM_DRAWITEM, PlaceShort(DRAWITEMSTRUCT{}, sizeof(DRAWITEMSTRUCT) - 1)},
        {WM_MEASUREITEM, PlaceShort(MEASUREITEMSTRUCT{}, sizeof(MEASUREITEMSTRUCT) - 1)},
        {WM_DELETEITEM, PlaceShort(DELETEITEMSTRUCT{}, sizeof(DELETEITEMSTRUCT) - 4)},
        {WM_COMPAREITEM, PlaceShort(COMPAREITEMSTRUCT{}, sizeof(COMPAREITEMSTRUCT) - 1)},
        {WM_DRAWITEM, 0},
        {WM_COMPAREITEM, kNowhere},
        {WM_MEASUREITEM, PlaceRecord(MEASUREITEMSTRUCT{}) + 1}, // one byte in: the end lies past the segment
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detail(FormatDialogControlDetail, c.message, 1, static_cast<LPARAM>(c.record)),
                  "(unreadable) lParam = " + std::to_string(static_cast<LPARAM>(c.record)))
            << c.message;
}

} // namespace
