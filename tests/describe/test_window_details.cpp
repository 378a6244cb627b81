// Detail texts of the window messages, from plain parameters and from records in far memory.
#include <string>

#include "describe_fixture.h"
#include "families.h"
#include "far_reads.h"

namespace {

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
};

const Case parameterCases[] = {
    {WM_SIZE, 2, MAKELPARAM(640, 480), "Window Move width = 640 , height= 480 , type =SIZE_MAXIMIZED"},
    {WM_SIZE, 5, MAKELPARAM(1, 2), "Window Move width = 1 , height= 2 , type ="},
    {WM_MOVE, 0, MAKELPARAM(-10, 0x8000), "Window Move x = -10 , y= -32768"},
    {WM_ACTIVATE, 2, 0, "Activation Flag WA_CLICKACTIVE, Activation status FALSE, hwnd 0"},
    {WM_ACTIVATE, 3, MAKELPARAM(0x8001, 1), "Activation Flag , Activation status TRUE, hwnd -32767"},
    {WM_ACTIVATEAPP, 1, MAKELPARAM(77, 0), "Activation Flag TRUE, task 77"},
    {WM_NCACTIVATE, 0, 0, "Activation Flag FALSE"},
    {WM_SETFOCUS, 0x0234, 0, "Window Loosing Focus 564"},
    {WM_KILLFOCUS, 0xFFFF, 0, "Window Receiving Focus -1"},
    {WM_ENABLE, 1, 0, "Window Enabled"},
    {WM_ENABLE, 0, 0, "Window NOT Enabled"},
    {WM_SETREDRAW, 7, 0, "Redraw Allowed"},
    {WM_SETREDRAW, 0, 0, "Redraw NOT Allowed"},
    {WM_GETTEXT, 80, 0, "Text Copied \r\n Max Numb of char: 80"},
    {WM_ERASEBKGND, 12, 0, "Start Paint HDC: 12"},
    {WM_ICONERASEBKGND, 12, 0, "Erase Background HDC: 12"},
    {WM_QUIT, 0xFFFE, 0, "Quit with value -2"},
    {WM_SHOWWINDOW, 1, 0, "The Window is being Shown \r\n Status is "},
    {WM_SHOWWINDOW, 0, SW_PARENTCLOSING, "The Window is being Hidden \r\n Status is SW_PARENTCLOSING"},
    {WM_SHOWWINDOW, 1, SW_OTHERUNZOOM, "The Window is being Shown \r\n Status is SW_OTHERRESTORED"},
    {WM_SHOWWINDOW, 1, 5, "The Window is being Shown \r\n Status is "},
    {WM_DESTROY, 0, 0, "Destroying the window"},
    {WM_NCDESTROY, 0, 0, "Destroying Window Non Client Area"},
    {WM_CHILDACTIVATE, 0, 0, "Child activated"},
    {WM_GETTEXTLENGTH, 0, 0, "Get Text Length"},
    {WM_PAINT, 0, 0, "Start Paint"},
    {WM_NCPAINT, 1, 0, "Start Paint"},
    {WM_CLOSE, 0, 0, "Request of Window termination"},
    {WM_QUERYOPEN, 0, 0, "Window restored to previous size"},
    {WM_QUERYDRAGICON, 0, 0, "Need To Display An Icon"},
};

class WindowDetailTest : public FarMemoryTest {};

TEST_F(WindowDetailTest, TextsFromParameters) {
    for (const Case& c : parameterCases)
        EXPECT_EQ(Detail(FormatWindowDetail, c.message, c.wParam, c.lParam), c.text)
            << "message " << c.message;
}

TEST_F(WindowDetailTest, MessagesOfOtherFamiliesAreLeftAlone) {
    for (UINT message : {0u, 4u, 9u, 17u, 25u, 32u, 256u, 272u, 273u, 1024u}) {
        char detail[DETAIL_SIZE] = "";
        EXPECT_FALSE(FormatWindowDetail(detail, message, 1, 1)) << message;
        EXPECT_STREQ(detail, "") << message;
    }
}

CREATESTRUCT SampleCreate(SEGPTR name, SEGPTR className) {
    CREATESTRUCT cs{};
    cs.lpCreateParams = 0x00010002;
    cs.hInstance = 0x8001;
    cs.hMenu = 0x8001;
    cs.hwndParent = 5;
    cs.cy = 200;
    cs.cx = 300;
    cs.y = -10;
    cs.x = 20;
    cs.style = 0x00CF0000;
    cs.lpszName = name;
    cs.lpszClass = className;
    cs.dwExStyle = 0;
    return cs;
}

std::string CreateText(const std::string& name, const std::string& className) {
    return "Create Parameters: \r\n lpCreteParams = 65538 \r\n hIstance = -32767 \r\n  hMenu = 32769 \r\n "
           "hwndParent = "
           "5 \r\n cy = 200 \r\n cx =300 \r\n y =-10 \r\n x =20 \r\n style =13565952 \r\n lpszName =" +
           name + " \r\n lpszClass =" + className + " \r\n dwExStyle =0";
}

TEST_F(WindowDetailTest, CreateStructFieldsAndTheirTexts) {
    SEGPTR hello = PlaceText("Hello");
    SEGPTR button = PlaceText("Button");
    struct {
        SEGPTR name, className;
        std::string nameText, classText;
    } cases[] = {
        {hello, button, "Hello", "Button"},
        {0, button, "(null)", "Button"},
        {hello, MAKELP(0, 32770), "Hello", "#32770"},
        {kNowhere, MAKELP(0x0008, 3), "(unreadable)", "(unreadable)"},
        {PlaceUnterminated("Tail"), PlaceText(""), "Tail", ""},
    };
    for (const auto& c : cases) {
        SEGPTR record = PlaceRecord(SampleCreate(c.name, c.className));
        EXPECT_EQ(Detail(FormatWindowDetail, WM_CREATE, 0, record), CreateText(c.nameText, c.classText));
        EXPECT_EQ(Detail(FormatWindowDetail, WM_NCCREATE, 0, record), CreateText(c.nameText, c.classText));
    }
}

TEST_F(WindowDetailTest, LongApplicationTextsAreCutWithTheDetail) {
    std::string longName(700, 'n');
    SEGPTR record = PlaceRecord(SampleCreate(PlaceText(longName), PlaceText(std::string(700, 'c'))));
    std::string text = Detail(FormatWindowDetail, WM_CREATE, 0, record);
    EXPECT_EQ(text.size(), 511u);
    EXPECT_EQ(text, CreateText(longName, "").substr(0, 511));

    std::string set = Detail(FormatWindowDetail, WM_SETTEXT, 0, PlaceText(std::string(600, 'x')));
    EXPECT_EQ(set, "Text Set: " + std::string(501, 'x'));
}

TEST_F(WindowDetailTest, SetTextPointers) {
    struct {
        SEGPTR text;
        const char* detail;
    } cases[] = {
        {PlaceText("Untitled - Notepad"), "Text Set: Untitled - Notepad"},
        {PlaceText(""), "Text Set: "},
        {0, "Text Set: (null)"},
        {kNowhere, "Text Set: (unreadable)"},
        {PlaceUnterminated("abc"), "Text Set: abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detail(FormatWindowDetail, WM_SETTEXT, 0, c.text), c.detail);
}

TEST_F(WindowDetailTest, RecordsThatCannotBeReadWhole) {
    SEGPTR shortCreate = PlaceShort(SampleCreate(0, 0), sizeof(CREATESTRUCT) - 1);
    SEGPTR shortPos = PlaceShort(WINDOWPOS{}, sizeof(WINDOWPOS) - 1);
    SEGPTR shortInfo = PlaceShort(MINMAXINFO{}, sizeof(MINMAXINFO) - 2);
    SEGPTR shortCalc = PlaceShort(NCCALCSIZE_PARAMS{}, sizeof(NCCALCSIZE_PARAMS) - 4);
    struct {
        UINT message;
        WPARAM wParam;
        SEGPTR record;
    } cases[] = {
        {WM_CREATE, 0, shortCreate},
        {WM_NCCREATE, 0, kNowhere},
        {WM_WINDOWPOSCHANGING, 0, shortPos},
        {WM_WINDOWPOSCHANGED, 0, 0},
        {WM_GETMINMAXINFO, 0, shortInfo},
        {WM_NCCALCSIZE, 1, shortCalc},
        {WM_NCCALCSIZE, 0, PlaceShort(RECT{}, 7)},
        {WM_CREATE, 0, shortCreate + 0x10000}, // an offset past the segment
    };
    for (const auto& c : cases) {
        std::string expected = "(unreadable) lParam = " + std::to_string(static_cast<LPARAM>(c.record));
        EXPECT_EQ(Detail(FormatWindowDetail, c.message, c.wParam, static_cast<LPARAM>(c.record)), expected)
            << c.message;
    }
}

TEST_F(WindowDetailTest, WindowPosFlagLists) {
    struct {
        UINT flags;
        const char* text;
    } cases[] = {
        {0x0003, "SWP_NOSIZE SWP_NOMOVE "},
        {0x0000, ""},
        {0x0800 | 0x1000 | 0x4000 | 0x8000, ""},
        {0xFFFF,
         "SWP_NOSIZE SWP_NOMOVE SWP_NOZORDER SWP_NOREDRAW SWP_NOACTIVATE SWP_FRAMECHANGED SWP_SHOWWINDOW "
         "SWP_HIDEWINDOW SWP_NOCOPYBITS SWP_NOOWNERZORDER SWP_NOSENDCHANGING SWP_DEFERERASE "},
    };
    for (const auto& c : cases) {
        WINDOWPOS pos{0x8002, 1, 10, 20, 300, 400, static_cast<UINT>(c.flags)};
        std::string expected =
            std::string("WindowPos Parameters: \r\n hwnd = -32766 \r\n hwnd Insert After = 1 \r\n cy "
                        "= 400 \r\n cx =300 \r\n y =20 \r\n x =10 \r\n flags =") +
            c.text;
        EXPECT_EQ(Detail(FormatWindowDetail, WM_WINDOWPOSCHANGING, 0, PlaceRecord(pos)), expected);
    }
}

TEST_F(WindowDetailTest, MinMaxInfo) {
    MINMAXINFO mmi{{1, 2}, {640, 480}, {-4, -4}, {100, 50}, {648, 488}};
    EXPECT_EQ(Detail(FormatWindowDetail, WM_GETMINMAXINFO, 0, PlaceRecord(mmi)),
              "Maxinfo: \r\n ptReserved x = 1 Y = 2 \r\n ptMaxSize x = 640 Y = 480 \r\n ptMaxPosition x = -4 "
              "Y = -4 "
              "\r\n ptMinTrackSize x = 100 Y = 50 \r\n ptMaxTrackSize x = 648 Y = 488 \r\n");
}

TEST_F(WindowDetailTest, NcCalcSizeWithAndWithoutItsWindowPos) {
    const char* rects = "RECTS \r\n 1 l 1 r 3 t 2 b 4 \r\n 2 l 5 r 7 t 6 b 8 \r\n 3 l -1 r -3 t -2 b -4";
    NCCALCSIZE_PARAMS params{{{1, 2, 3, 4}, {5, 6, 7, 8}, {-1, -2, -3, -4}}, 0};
    WINDOWPOS pos{9, 0, 10, 20, 300, 400, SWP_NOZORDER | SWP_NOACTIVATE};

    params.lppos = PlaceRecord(pos);
    EXPECT_EQ(Detail(FormatWindowDetail, WM_NCCALCSIZE, 1, PlaceRecord(params)),
              std::string(
                  "Valid Flag = TRUE \r\n Window Pos \r\n hwnd = 9 \r\n hwnd Insert After = 0 \r\n cy = 400 "
                  "\r\n cx =300 \r\n y =20 \r\n x =10 \r\n flags =SWP_NOZORDER SWP_NOACTIVATE  \r\n ") +
                  rects);

    // A window position that cannot be written (not there, one byte short, read-only) leaves the rectangles.
    SEGPTR readOnly = PlaceRecord(pos);
    kernel.selectors().setWritable(SELECTOROF(readOnly), false);
    for (SEGPTR bad : {SEGPTR(0), kNowhere, PlaceShort(pos, sizeof pos - 1), readOnly}) {
        params.lppos = bad;
        EXPECT_EQ(Detail(FormatWindowDetail, WM_NCCALCSIZE, 1, PlaceRecord(params)), rects);
    }

    // With wParam 0 the record is one rectangle: nothing after it is read, and the others show zeros.
    EXPECT_EQ(Detail(FormatWindowDetail, WM_NCCALCSIZE, 0, PlaceRecord(RECT{1, 2, 3, 4})),
              "RECTS \r\n 1 l 1 r 3 t 2 b 4 \r\n 2 l 0 r 0 t 0 b 0 \r\n 3 l 0 r 0 t 0 b 0");
}

TEST_F(WindowDetailTest, LongestNcCalcSizeTextFitsWhole) {
    NCCALCSIZE_PARAMS params{{{-32768, -32768, -32768, -32768},
                              {-32768, -32768, -32768, -32768},
                              {-32768, -32768, -32768, -32768}},
                             0};
    WINDOWPOS pos{0x8000, 0x8000, -32768, -32768, -32768, -32768, 0xFFFF};
    params.lppos = PlaceRecord(pos);
    std::string text = Detail(FormatWindowDetail, WM_NCCALCSIZE, 1, PlaceRecord(params));
    // Twelve flags and six-character numbers throughout: the longest text made of numbers alone (one more
    // with "FALSE", which never comes with a window position).
    EXPECT_EQ(text.size(), 453u);
    EXPECT_TRUE(text.ends_with("3 l -32768 r -32768 t -32768 b -32768")) << text;
}

} // namespace
