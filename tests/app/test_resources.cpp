// MSGSCOPE's resources as the running program has them: the two dialog templates control by control,
// in template order, the menu bar with its items, commands and mnemonics, and the three window classes.
#include <cstring>
#include <string>
#include <vector>

#include "help/format/help_file.h"
#include "msgscope_session.h"
#include "win16/resources.h"

using namespace msgscopetest;

namespace {

struct Control {
    int id;
    BYTE kind; // 0x80 button, 0x81 edit, 0x82 static
    DWORD style;
    std::string text;
    int x, y, cx, cy;
};

struct Dialog {
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption, font;
    int points = 0;
    std::vector<Control> controls;
};

// Reads a Windows 3.1 dialog template; an empty dialog when the bytes run out.
Dialog ReadDialog(std::span<const BYTE> b) {
    Dialog d;
    std::size_t at = 0;
    auto byte = [&]() -> BYTE { return at < b.size() ? b[at++] : 0; };
    auto word = [&]() -> int { return byte() | (byte() << 8); };
    auto dword = [&]() -> DWORD { return word() | (static_cast<DWORD>(word()) << 16); };
    auto text = [&] {
        std::string t;
        while (at < b.size() && b[at])
            t += static_cast<char>(b[at++]);
        ++at;
        return t;
    };
    d.style = dword();
    int count = byte();
    d.x = word(), d.y = word(), d.cx = word(), d.cy = word();
    EXPECT_EQ(byte(), 0) << "no menu";
    EXPECT_EQ(text(), "") << "the standard dialog class";
    d.caption = text();
    if (d.style & DS_SETFONT) d.points = word(), d.font = text();
    for (int i = 0; i < count && at < b.size(); ++i) {
        Control c;
        c.x = word(), c.y = word(), c.cx = word(), c.cy = word();
        c.id = static_cast<INT>(word());
        c.style = dword();
        c.kind = byte();
        c.text = text();
        byte();
        d.controls.push_back(c);
    }
    return d;
}

constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kOk = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCancel = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;

void ExpectControls(const Dialog& d, const std::vector<Control>& want) {
    ASSERT_EQ(d.controls.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Control& got = d.controls[i];
        const Control& w = want[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + w.text + "\"");
        EXPECT_EQ(got.id, w.id);
        EXPECT_EQ(got.kind, w.kind);
        EXPECT_EQ(got.style, w.style);
        EXPECT_EQ(got.text, w.text);
        EXPECT_EQ(got.x, w.x);
        EXPECT_EQ(got.y, w.y);
        EXPECT_EQ(got.cx, w.cx);
        EXPECT_EQ(got.cy, w.cy);
    }
}

class Resources : public MsgscopeSession {
  protected:
    Dialog Template(const char* name) {
        HINSTANCE instance = GetWindowWord(main, GWW_HINSTANCE);
        return ReadDialog(win16::ResourceBytes(instance, name, RT_DIALOG));
    }
};

TEST_F(Resources, OptionsDialogControlByControlInTabOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Dialog d = Template("OPTIONSDLG");
    EXPECT_EQ(d.style, kDialogStyle);
    EXPECT_EQ(d.caption, "Options");
    EXPECT_EQ(d.points, 8);
    EXPECT_EQ(d.font, "MS Sans Serif");
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.cx, 223);
    EXPECT_EQ(d.cy, 126);
    ExpectControls(d, {
                          {1000, 0x80, kCheck, "Mou&se", 7, 14, 34, 10},
                          {1001, 0x80, kCheck, "&Input", 50, 15, 28, 10},
                          {1002, 0x80, kCheck, "&System", 89, 15, 33, 10},
                          {1003, 0x80, kCheck, "&Window", 7, 31, 37, 10},
                          {1004, 0x80, kCheck, "Ini&t", 50, 31, 22, 10},
                          {1005, 0x80, kCheck, "&Clipboard", 89, 31, 42, 10},
                          {1009, 0x80, kCheck, "&Other", 7, 47, 34, 10},
                          {1010, 0x80, kCheck, "&DDE", 50, 47, 26, 10},
                          {1011, 0x80, kCheck, "Non C&lient", 89, 47, 45, 10},
                          {2013, 0x80, kCheck, "Co&munic.", 7, 62, 41, 10},
                          {2014, 0x80, kCheck, "&MDI", 50, 62, 34, 10},
                          {2015, 0x80, kCheck, "&Printer", 89, 62, 34, 10},
                          {2012, 0x80, kCheck, "&Timer", 7, 77, 34, 10},
                          {1021, 0x80, kCheck, "&Ctlcolor", 50, 77, 36, 10},
                          {1022, 0x80, kCheck, "&Notification", 89, 77, 49, 10},
                          {2016, 0x80, kCheck, "&All Idles", 7, 92, 42, 10},
                          {1023, 0x80, kCheck, "&Unknown", 50, 92, 42, 10},
                          {1006, 0x81, kEdit, "", 175, 69, 40, 12},
                          {1, 0x80, kOk, "OK", 167, 8, 50, 14},
                          {2, 0x80, kCancel, "Cancel", 167, 25, 50, 14},
                          {-1, 0x80, kChild | BS_GROUPBOX, "Messages", 0, 4, 144, 102},
                          {-1, 0x82, kLabel, "Lines", 150, 69, 19, 8},
                          {-1, 0x82, kLabel, "Output to File", 31, 112, 46, 8},
                          {1007, 0x81, kEdit, "", 83, 110, 68, 12},
                      });
}

TEST_F(Resources, WindowNumberDialog) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Dialog d = Template("WINNUMBER");
    EXPECT_EQ(d.style, kDialogStyle);
    EXPECT_EQ(d.caption, "Window Number");
    EXPECT_EQ(d.points, 8);
    EXPECT_EQ(d.font, "MS Sans Serif");
    EXPECT_EQ(d.cx, 160);
    EXPECT_EQ(d.cy, 45);
    ExpectControls(d, {
                          {100, 0x81, kEdit, "", 10, 12, 40, 12},
                          {1, 0x80, kOk, "OK", 110, 8, 50, 14},
                          {2, 0x80, kCancel, "Cancel", 110, 25, 50, 14},
                      });
}

TEST_F(Resources, MenuItemsInOrderWithTheirCommands) {
    ASSERT_NO_FATAL_FAILURE(Start());
    HMENU bar = GetMenu(main);
    struct Item {
        const char* text; // "" for a separator
        UINT id;
    };
    const std::vector<std::vector<Item>> popups = {
        {{"&Spy Off", 40004}, {"", 0}, {"&Exit", 1025}},
        {{"&Window", 1026},
         {"&All Windows", 40001},
         {"Window &# ...", 40002},
         {"", 0},
         {"&Clear Window", 40003}},
        {},
        {{"&WM_COMMAND", 40005}, {"&Main", 40006}},
        {{"&About", 1027}, {"&Help", 1028}},
    };
    ASSERT_EQ(GetMenuItemCount(bar), 5);
    for (int p = 0; p < 5; ++p) {
        HMENU popup = GetSubMenu(bar, p);
        if (popups[p].empty()) {
            EXPECT_EQ(popup, 0) << "Options is a command of the bar";
            continue;
        }
        ASSERT_NE(popup, 0) << p;
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<INT>(popups[p].size())) << p;
        for (std::size_t i = 0; i < popups[p].size(); ++i) {
            char text[32] = "";
            GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            EXPECT_STREQ(text, popups[p][i].text);
            EXPECT_EQ(GetMenuItemID(popup, static_cast<INT>(i)), popups[p][i].text[0] ? popups[p][i].id : 0u);
            if (!popups[p][i].text[0]) {
                EXPECT_TRUE(GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR);
            }
        }
    }
}

TEST_F(Resources, TheIconIsOne32By32ImageIn16Colours) {
    ASSERT_NO_FATAL_FAILURE(Start());
    HINSTANCE instance = GetWindowWord(main, GWW_HINSTANCE);
    std::span<const BYTE> group = win16::ResourceBytes(instance, "icon", 14);
    ASSERT_EQ(group.size(), 6u + 14u);
    EXPECT_EQ(group[4], 1) << "one image";
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(group[8], 16);
    std::span<const BYTE> image = win16::IconImageBytes(instance, "icon");
    ASSERT_GE(image.size(), 40u);
    EXPECT_EQ(image[14], 4) << "four bits a pixel";
}

// All three from one record changed between registrations: a field left over from the one before
// (the main window's icon or menu on the picker, the picker's 12 bytes on the popup) shows here.
TEST_F(Resources, TheThreeWindowClasses) {
    ASSERT_NO_FATAL_FAILURE(Start());
    HINSTANCE instance = GetWindowWord(main, GWW_HINSTANCE);
    const struct {
        const char* name;
        INT windowExtra;
        bool icon;
        const char* menu;
    } classes[] = {
        {"MXWindowsInfo", 0, true, "windowsInfo"},
        {"MXShowDetails", 12, false, nullptr},
        {"MXShowMessage", 4, false, nullptr},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        WNDCLASS wc{};
        ASSERT_TRUE(GetClassInfo(instance, c.name, &wc));
        EXPECT_EQ(wc.style, CS_GLOBALCLASS);
        EXPECT_EQ(wc.cbClsExtra, 0);
        EXPECT_EQ(wc.cbWndExtra, c.windowExtra);
        EXPECT_EQ(wc.hIcon != 0, c.icon);
        EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
        EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (c.menu)
            EXPECT_STREQ(wc.lpszMenuName, c.menu);
        else
            EXPECT_EQ(wc.lpszMenuName, nullptr);
    }
    EXPECT_EQ(GetClassWord(main, GCW_HICON), LoadIcon(instance, "icon"));
}

// Every help context the program passes (start-up, menu items, the Options dialog, the picker) opens a
// topic of its own help file, not the contents with a box.
TEST(HelpFile, HasATopicForEveryContextTheProgramUses) {
    std::ifstream in(MSGSCOPE_HELP_FILE, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    win16::help::HelpFileRead read = win16::help::ReadHelpFile(bytes);
    ASSERT_TRUE(read.document) << read.detail;
    for (DWORD context : {1, 6, 7, 8, 9, 16, 17, 18, 19, 20})
        EXPECT_NE(read.document->find(context), nullptr) << context;
}

} // namespace
