// The command decoder: menu, accelerator or control, and the notification notes by control class.
#include <string>

#include "command_decoder.h"
#include "describe_fixture.h"
#include "families.h"
#include "gdi/gdi_layer.h"
#include "user/windows/user_layer.h"

namespace {

class CommandDecoderTest : public FarMemoryTest {};

TEST_F(CommandDecoderTest, MenuAndAcceleratorAreNotNotifications) {
    struct {
        WPARAM wParam;
        LPARAM lParam;
        const char* text;
    } cases[] = {
        {1025, 0, "WM_COMMAND from Menu of Id 1025"},
        {0xFFFF, 0, "WM_COMMAND from Menu of Id -1"},
        {7, MAKELPARAM(0, 1), "WM_COMMAND from Accellerator"},
    };
    for (const auto& c : cases) {
        char detail[DETAIL_SIZE] = "";
        EXPECT_FALSE(DecodeCommandText(detail, WM_COMMAND, c.wParam, c.lParam));
        EXPECT_STREQ(detail, c.text);
    }
}

TEST(NotificationNote, TablesByClassIgnoringCase) {
    struct {
        const char* className;
        WORD code;
        const char* note;
    } cases[] = {
        {"button", BN_CLICKED, "BN_CLICKED Indicates the user clicked a button "},
        {"Button", BN_DOUBLECLICKED, "BN_DOUBLECLICKED Indicates the user double-clicked a button "},
        {"BUTTON", 6, ""},
        {"comboBox", (WORD)CBN_ERRSPACE, "CBN_ERRSPACE Indicates the combo box is out of memory "},
        {"ComboBox", CBN_SELENDCANCEL,
         "CBN_SELENDCANCEL Indicates the user's selection should be cancelled "},
        {"combobox", (WORD)LBN_ERRSPACE, ""},
        {"combobox", 11, ""},
        {"Edit", EN_SETFOCUS, "EN_SETFOCUS Indicates the edit-control is receiving the input focus "},
        {"edit", EN_VSCROLL, "EN_VSCROLL Indicates the user clicked the vertical scroll bar "},
        {"edit", 0x0700, ""},
        {"edit", 1, ""},
        {"listBox", (WORD)LBN_ERRSPACE, "LBN_ERRSPACE Indicates the list box is out of memory "},
        {"ListBox", LBN_SELCHANGE, "LBN_SELCHANGE Indicates the selection is about to change "},
        {"listbox", (WORD)CBN_ERRSPACE, ""},
        // The list of a combo box notifies as a list box.
        {"ComboLBox", LBN_DBLCLK, "LBN_DBLCLK Indicates that the user double-clicked a string "},
        {"combolbox", LBN_KILLFOCUS, "LBN_KILLFOCUS Indicates the list box is losing the input focus "},
        // Other classes, and names that only begin like a standard one, have no notes.
        {"Static", 0, ""},
        {"ScrollBar", 1, ""},
        {"buttons", BN_CLICKED, ""},
        {"butto", BN_CLICKED, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(NotificationNote(c.className, c.code), c.note) << c.className << " " << c.code;
}

TEST(NotificationNote, EveryNoteEndsInABlank) {
    for (const char* className : {"button", "comboBox", "edit", "listBox"})
        for (DWORD code = 0; code <= 0xFFFF; ++code) {
            std::string note = NotificationNote(className, static_cast<WORD>(code));
            if (!note.empty()) {
                EXPECT_EQ(note.back(), ' ') << className << " " << code;
            }
        }
}

TEST(FormatNotification, ClassAsReportedHandleIdAndNoteWithLineFeeds) {
    struct {
        const char* className;
        WPARAM id;
        LPARAM lParam;
        const char* text;
    } cases[] = {
        {"Button", 1, MAKELPARAM(0x20, BN_CLICKED),
         "NOTIFICATION MESSAGE \n from Button of handle 32 of ID 1 \n BN_CLICKED Indicates the user clicked "
         "a button "},
        {"Static", 34, MAKELPARAM(12, 0), "NOTIFICATION MESSAGE \n from Static of handle 12 of ID 34 \n "},
        {"ComboLBox", 1000, MAKELPARAM(0x8001, LBN_SELCHANGE),
         "NOTIFICATION MESSAGE \n from ComboLBox of handle -32767 of ID 1000 \n LBN_SELCHANGE Indicates the "
         "selection is about to change "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detail([&](LPSTR d, UINT, WPARAM w, LPARAM l) { FormatNotification(d, c.className, w, l); },
                         WM_COMMAND, c.id, c.lParam),
                  c.text);
}

TEST_F(CommandDecoderTest, FarBlockReceivesTheTextAndTheAnswerIsKept) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, DETAIL_SIZE);
    FarPtr<char> detail = GlobalLock(block);
    EXPECT_FALSE(DecodeCommand(detail, WM_COMMAND, 1025, 0));
    char text[DETAIL_SIZE];
    win16::FarReadText(detail.value(), text, DETAIL_SIZE - 1);
    EXPECT_STREQ(text, "WM_COMMAND from Menu of Id 1025");
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Controls are real windows here: the decoder asks the window manager for the class of LOWORD.
class DecodeCommandWindowTest : public FarMemoryTest {
  protected:
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};

    void TearDown() override { kernel.scheduler().shutdown(); }

    // A window of the class, registered here unless the system already has it.
    static HWND Window(const char* className) {
        WNDCLASS wc{};
        if (!GetClassInfo(0, className, &wc)) {
            wc.lpfnWndProc = PlainProc;
            wc.lpszClassName = className;
            EXPECT_NE(RegisterClass(&wc), 0) << className;
        }
        HWND hwnd = CreateWindow(className, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
        EXPECT_NE(hwnd, 0) << className;
        return hwnd;
    }
    static std::string Reported(HWND hwnd) {
        char name[64] = "";
        GetClassName(hwnd, name, sizeof name);
        return name;
    }
};

TEST_F(DecodeCommandWindowTest, ClassOfTheControlWindowChoosesTheTable) {
    struct {
        const char* className;
        WORD code;
        const char* note;
    } cases[] = {
        {"button", BN_CLICKED, "BN_CLICKED Indicates the user clicked a button "},
        {"comboBox", (WORD)CBN_ERRSPACE, "CBN_ERRSPACE Indicates the combo box is out of memory "},
        {"edit", EN_CHANGE, "EN_CHANGE Indicates the display is updated after text changes "},
        {"listBox", (WORD)LBN_ERRSPACE, "LBN_ERRSPACE Indicates the list box is out of memory "},
        {"ComboLBox", LBN_SELCHANGE, "LBN_SELCHANGE Indicates the selection is about to change "},
        {"Static", 0, ""},
        {"MXPanel", BN_CLICKED, ""},
    };
    for (const auto& c : cases) {
        HWND control = Window(c.className);
        std::string reported = Reported(control);
        EXPECT_EQ(lstrcmpi(reported.c_str(), c.className), 0) << reported;
        char detail[DETAIL_SIZE] = "";
        EXPECT_TRUE(DecodeCommandText(detail, WM_COMMAND, 7, MAKELPARAM(control, c.code)));
        EXPECT_EQ(detail, "NOTIFICATION MESSAGE \n from " + reported + " of handle " +
                              std::to_string(static_cast<INT>(control)) + " of ID 7 \n " + c.note);
        DestroyWindow(control);
    }
}

TEST_F(DecodeCommandWindowTest, LongClassNameIsCutAndAGoneWindowHasNone) {
    HWND control = Window("MXAVeryLongControlClass");
    char detail[DETAIL_SIZE] = "";
    EXPECT_TRUE(DecodeCommandText(detail, WM_COMMAND, 3, MAKELPARAM(control, 0)));
    EXPECT_EQ(detail, "NOTIFICATION MESSAGE \n from MXAVeryLongControlC of handle " +
                          std::to_string(static_cast<INT>(control)) + " of ID 3 \n ");

    DestroyWindow(control);
    EXPECT_TRUE(DecodeCommandText(detail, WM_COMMAND, 3, MAKELPARAM(control, BN_CLICKED)));
    EXPECT_EQ(detail, "NOTIFICATION MESSAGE \n from  of handle " + std::to_string(static_cast<INT>(control)) +
                          " of ID 3 \n ");

    // No window but a code other than the accelerator's: still a notification, of no class.
    EXPECT_TRUE(DecodeCommandText(detail, WM_COMMAND, 3, MAKELPARAM(0, 2)));
    EXPECT_STREQ(detail, "NOTIFICATION MESSAGE \n from  of handle 0 of ID 3 \n ");
}

} // namespace
