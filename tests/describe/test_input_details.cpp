// Detail texts of the keyboard and mouse messages, with key and hit-test names from the catalogue.
#include <string>

#include "catalogue_fixture.h"
#include "families.h"

namespace {

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;
};

std::string Keystroke(const std::string& key, const char* extended, const char* alt, const char* previous,
                      const char* was) {
    return "Key " + key + " \r\n Extended Key " + extended + " \r\n Alt Key Pressed " + alt +
           " \r\n Previous State " + previous + " \r\n Was " + was;
}

const std::string htError = "HTERROR On the screen background or on a dividing line between windows (same as";

const Case cases[] = {
    {WM_KEYDOWN, 0x41, 0x001E0001, Keystroke("VK_A", "FALSE", "FALSE", "UP", "PRESSED")},
    {WM_KEYUP, 0x41, static_cast<LPARAM>(0xC01E0001U),
     Keystroke("VK_A", "FALSE", "FALSE", "DOWN", "RELEASED")},
    {WM_KEYDOWN, 0x26, 0x01480001, Keystroke("VK_UP", "TRUE", "FALSE", "UP", "PRESSED")},
    {WM_KEYDOWN, 0x26, 0x00C80001, Keystroke("VK_UP", "FALSE", "FALSE", "UP", "PRESSED")}, // scan code 0xC8
    {WM_SYSKEYDOWN, 0x73, 0x203E0001, Keystroke("VK_F4", "FALSE", "TRUE", "UP", "PRESSED")},
    {WM_SYSKEYUP, 0x12, static_cast<LPARAM>(0xC0380001U),
     Keystroke("VK_MENU", "FALSE", "FALSE", "DOWN", "RELEASED")},
    {WM_CHAR, 0x61, 0x001E0001, Keystroke("a", "FALSE", "FALSE", "UP", "PRESSED")},
    {WM_SYSCHAR, 0x78, 0x202D0001, Keystroke("x", "FALSE", "TRUE", "UP", "PRESSED")},
    {WM_DEADCHAR, 0x61, 0x001E0001, Keystroke("VK_NUMPAD1", "FALSE", "FALSE", "UP", "PRESSED")},
    {WM_KEYDOWN, 0x2A, 0, Keystroke("wParam = 5042", "FALSE", "FALSE", "UP", "PRESSED")},
    {WM_KEYDOWN, 0xFFFF, 0, Keystroke("wParam = 4999", "FALSE", "FALSE", "UP", "PRESSED")}, // 16-bit id sum
    {WM_SYSDEADCHAR, 0x41, 0x001E0001, "Key VK_A \r\n Repeat Count 1 \r\n Auto Repeat Count 30"},
    {WM_VKEYTOITEM, 0x28, MAKELONG(7, 3), "Key VK_DOWN , Cursor : 3, Handle = 7"},
    {WM_CHARTOITEM, 0x61, MAKELONG(0x8000, 0xFFFF), "Key VK_NUMPAD1 , Cursor : -1, Handle = -32768"},
    {WM_MOUSEMOVE, 0x0009, MAKELONG(10, -5),
     " WParam = MK_LBUTTON MK_CONTROL  \r\n x Cursor Position = 10 \r\n y Cursor Position = -5"},
    {WM_MBUTTONDBLCLK, 0, MAKELONG(0, 0), " WParam =  \r\n x Cursor Position = 0 \r\n y Cursor Position = 0"},
    {WM_LBUTTONDOWN, 0xFFFF, MAKELONG(1, 2),
     " WParam = MK_LBUTTON MK_RBUTTON MK_SHIFT MK_CONTROL MK_MBUTTON  \r\n x Cursor Position = 1 \r\n y "
     "Cursor "
     "Position = 2"},
    {WM_NCLBUTTONDOWN, HTCAPTION, MAKELONG(300, 20),
     " WM_NCHITTEST code HTCAPTION In a title bar area  \r\n x Cursor Position = 300 \r\n y Cursor Position "
     "= 20"},
    {WM_NCMOUSEMOVE, 0, MAKELONG(1, 1),
     " WM_NCHITTEST code wParam = 4000 \r\n x Cursor Position = 1 \r\n y Cursor Position = 1"},
    {WM_NCMBUTTONDBLCLK, static_cast<WPARAM>(HTERROR), MAKELONG(1, 1),
     " WM_NCHITTEST code " + htError + " \r\n x Cursor Position = 1 \r\n y Cursor Position = 1"},
    {WM_NCHITTEST, 0, MAKELONG(100, 0xFFFF), "Cursor x 100 Cursor y -1"},
    {WM_SETCURSOR, 0x0234, MAKELONG(HTCLIENT, WM_LBUTTONDOWN),
     "Window with cursor: 564 \r\n Hit Code: HTCLIENT In a client area  \r\n Mouse Message: WM_LBUTTONDOWN"},
    {WM_SETCURSOR, 5, MAKELONG(static_cast<WORD>(HTTRANSPARENT), 0),
     "Window with cursor: 5 \r\n Hit Code: HTTRANSPARENT In a window currently covered by another window  "
     "\r\n "
     "Mouse Message: wParam = 0"},
    {WM_MOUSEACTIVATE, 0x8000, MAKELONG(HTBOTTOMRIGHT, WM_RBUTTONDOWN),
     " Top Level Parent -32768 \r\n Hit test code HTBOTTOMRIGHT In the lower-right corner of a window border "
     "\r\n "
     "Mouse Message WM_RBUTTONDOWN "},
};

class InputDetailTest : public CatalogueTest {};

TEST_F(InputDetailTest, Texts) {
    for (const Case& c : cases)
        EXPECT_EQ(Detail(FormatInputDetail, c.message, c.wParam, c.lParam), c.text)
            << "message " << c.message << " wParam " << c.wParam;
}

TEST_F(InputDetailTest, MessagesOfOtherFamiliesAreLeftAlone) {
    for (UINT message : {0u, 1u, 31u, 34u, 48u, 131u, 133u, 159u, 170u, 255u, 264u, 511u, 522u, 1024u}) {
        char detail[DETAIL_SIZE] = "";
        EXPECT_FALSE(FormatInputDetail(detail, message, 1, 1)) << message;
        EXPECT_STREQ(detail, "") << message;
    }
}

} // namespace
