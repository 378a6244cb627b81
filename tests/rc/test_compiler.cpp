// The resource compiler: menu and dialog templates and accelerator tables byte for byte, string tables
// read back with LoadString, header defines, icons, and the errors of bad scripts with their file and
// line.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <map>

#include "kernel/kernel.h"
#include "kernel/resource_image.h"
#include "rc_compiler.h"
#include "win16/constants.h"
#include "win16/menus.h"
#include "win16/resources.h"

using win16::kernel::ResourceImage;
using win16::kernel::ResourceName;
using win16::rc::CompileOptions;
using win16::rc::CompileScript;
using win16::rc::RcError;

namespace {

// Files the scripts may include, by the path the compiler asks for; anything else comes from the host.
std::map<std::string, std::string> gFiles;

CompileOptions Options() {
    CompileOptions options;
    options.includeDirs = {"inc", WIN16_INCLUDE_DIR};
    options.reader = [](const std::filesystem::path& p, std::size_t limit) -> std::optional<std::string> {
        auto it = gFiles.find(p.string());
        if (it != gFiles.end()) return it->second;
        return win16::rc::ReadHostFile(p, limit);
    };
    return options;
}

std::vector<BYTE> Compile(const std::string& script) {
    return CompileScript(script, "app.rc", Options()).image;
}

std::string ErrorOf(const std::string& script) {
    try {
        Compile(script);
    } catch (const RcError& e) {
        return e.what();
    }
    return "<no error>";
}

// Little-endian bytes, written as a template would be.
struct Bytes {
    std::vector<BYTE> v;
    Bytes& w(WORD x) {
        v.push_back(static_cast<BYTE>(x));
        v.push_back(static_cast<BYTE>(x >> 8));
        return *this;
    }
    Bytes& d(DWORD x) { return w(static_cast<WORD>(x)).w(static_cast<WORD>(x >> 16)); }
    Bytes& b(BYTE x) {
        v.push_back(x);
        return *this;
    }
    Bytes& s(const char* text) {
        v.insert(v.end(), text, text + std::strlen(text) + 1);
        return *this;
    }
};

std::vector<BYTE> ResourceOf(const std::vector<BYTE>& image, WORD type, const ResourceName& name) {
    std::string why;
    auto parsed = ResourceImage::parse(image, why);
    EXPECT_TRUE(parsed.has_value()) << why;
    if (!parsed) return {};
    auto* r = parsed->find(ResourceName::number(type), name);
    EXPECT_NE(r, nullptr);
    return r ? std::vector<BYTE>(r->data.begin(), r->data.end()) : std::vector<BYTE>();
}

TEST(RcMenus, TemplateBytes) {
    auto image = Compile(R"(#include "win16/constants.h"
windowsInfo MENU DISCARDABLE
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "E&xit", 100
        MENUITEM SEPARATOR
        menuitem "&About", 101, GRAYED CHECKED
    END
    MENUITEM "&Help", 300, HELP
    POPUP "&Nest", MENUBARBREAK {
        POPUP "Inner" { MENUITEM "Deep", 7, INACTIVE, MENUBREAK }
    }
END)");
    Bytes expected;
    expected.w(0).w(0);
    expected.w(MF_POPUP).s("&File");
    expected.w(0).w(100).s("E&xit");
    expected.w(MF_SEPARATOR).w(0).s("");
    expected.w(MF_GRAYED | MF_CHECKED | MF_END).w(101).s("&About");
    expected.w(MF_HELP).w(300).s("&Help");
    expected.w(MF_POPUP | MF_MENUBARBREAK | MF_END).s("&Nest");
    expected.w(MF_POPUP | MF_END).s("Inner");
    expected.w(MF_DISABLED | MF_MENUBREAK | MF_END).w(7).s("Deep");
    EXPECT_EQ(ResourceOf(image, RT_MENU, ResourceName::text("WINDOWSINFO")), expected.v);
}

TEST(RcDialogs, TemplateBytesAndDefaultStyles) {
    gFiles["inc/ids.h"] = "#define IDC_EDIT 5\n#define IDD_MAIN 12\n";
    auto image = Compile(R"(#include "win16/constants.h"
#include "ids.h"
IDD_MAIN DIALOG 10, 20, 100, 50
STYLE WS_POPUP | DS_MODALFRAME
CAPTION "Cap"
FONT 8, "MS Sans Serif"
MENU windowsInfo
BEGIN
    LTEXT "L", -1, 1, 2, 3, 4
    EDITTEXT IDC_EDIT, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_BORDER
    CONTROL "c", 6, "MyClass", WS_TABSTOP, 1, 2, 3, 4
    CONTROL "b", 8, Button, BS_AUTORADIOBUTTON, 1, 2, 3, 4
    ICON "icon", 7, 1, 2
    DEFPUSHBUTTON "OK", IDOK, 1, 2, 3, 4, NOT WS_VISIBLE
    LISTBOX 9, 1, 2, 3, 4
    COMBOBOX 10, 1, 2, 3, 4, CBS_DROPDOWN
    SCROLLBAR 11, 1, 2, 3, 4
    GROUPBOX "G", 12, 1, 2, 3, 4
    AUTORADIOBUTTON "R", 13, 1, 2, 3, 4
END)");
    const DWORD child = WS_CHILD | WS_VISIBLE;
    Bytes e;
    e.d(WS_POPUP | DS_MODALFRAME | DS_SETFONT).b(11).w(10).w(20).w(100).w(50);
    e.s("windowsInfo").s("").s("Cap").w(8).s("MS Sans Serif");
    auto control = [&](WORD id, DWORD style, BYTE cls, const char* text) {
        e.w(1).w(2).w(3).w(4).w(id).d(style).b(cls).s(text).b(0);
    };
    control(0xFFFF, child | SS_LEFT | WS_GROUP, 0x82, "L");
    control(5, child | ES_LEFT | WS_TABSTOP | ES_AUTOHSCROLL, 0x81, "");
    e.w(1).w(2).w(3).w(4).w(6).d(child | WS_TABSTOP).s("MyClass").s("c").b(0);
    control(8, child | BS_AUTORADIOBUTTON, 0x80, "b");
    e.w(1).w(2).w(0).w(0).w(7).d(child | SS_ICON).b(0x82).s("icon").b(0);
    control(IDOK, WS_CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP, 0x80, "OK");
    control(9, child | LBS_NOTIFY | WS_BORDER, 0x83, "");
    control(10, child | CBS_SIMPLE | CBS_DROPDOWN | WS_TABSTOP, 0x85, "");
    control(11, child | SBS_HORZ, 0x84, "");
    control(12, child | BS_GROUPBOX, 0x80, "G");
    control(13, child | BS_AUTORADIOBUTTON | WS_TABSTOP, 0x80, "R");
    EXPECT_EQ(ResourceOf(image, RT_DIALOG, ResourceName::number(12)), e.v);
}

struct DialogStyleCase {
    const char* statements;
    DWORD style;
};

const DialogStyleCase kDialogStyles[] = {
    {"", WS_POPUP | WS_BORDER | WS_SYSMENU},
    {"CAPTION \"x\"", WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION},
    {"STYLE WS_CHILD", WS_CHILD},
    {"STYLE WS_CHILD\nFONT 10, \"x\"", WS_CHILD | DS_SETFONT},
    {"STYLE (WS_POPUP + 1) | 0x10L", WS_POPUP | 1 | 0x10},
};

class RcDialogStyles : public ::testing::TestWithParam<DialogStyleCase> {};

TEST_P(RcDialogStyles, FromTheStatements) {
    auto image = Compile(std::string("#include \"win16/constants.h\"\nD DIALOG 0, 0, 1, 1\n") +
                         GetParam().statements + "\nBEGIN\nEND\n");
    auto bytes = ResourceOf(image, RT_DIALOG, ResourceName::text("D"));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24,
              GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(Table, RcDialogStyles, ::testing::ValuesIn(kDialogStyles),
                         win16::testing::NamedBy(&DialogStyleCase::statements));

TEST(RcAccelerators, TableBytesInOrderWithTheLastMarked) {
    auto image = Compile(R"(#include "win16/constants.h"
7 ACCELERATORS DISCARDABLE
BEGIN
    "^S", 101
    VK_F1, 102, VIRTKEY, SHIFT
    "k", 103, ALT
    "k", 104
END)");
    Bytes e;
    e.b(0).w(19).w(101);
    e.b(FVIRTKEY | FSHIFT).w(VK_F1).w(102);
    e.b(FALT).w('k').w(103);
    e.b(0x80).w('k').w(104); // a key met twice stays twice: the first entry wins when translating
    EXPECT_EQ(ResourceOf(image, RT_ACCELERATOR, ResourceName::number(7)), e.v);
}

struct AcceleratorCase {
    const char* entry;
    BYTE flags; // without the last entry's mark
    WORD key;
};

const AcceleratorCase kAccelerators[] = {
    {"\"a\", 1", 0, 'a'},
    {"\"A\", 1, ASCII", 0, 'A'},
    {"\"^c\", 1", 0, 3},
    {"\"^Z\", 1, ASCII, NOINVERT", FNOINVERT, 26},
    {"\"^\", 1", 0, '^'},
    {"\"\\x7F\", 1", 0, 0x7F},
    {"\"K\", 1, VIRTKEY, CONTROL, SHIFT", FVIRTKEY | FCONTROL | FSHIFT, 'K'},
    {"\"X\", 1, CONTROL, VIRTKEY", FVIRTKEY | FCONTROL, 'X'},
    {"\"9\", 1, VIRTKEY", FVIRTKEY, '9'},
    {"VK_DELETE, 1, VIRTKEY, ALT, NOINVERT", FVIRTKEY | FALT | FNOINVERT, VK_DELETE},
    {"VK_TAB, 1 virtkey shift", FVIRTKEY | FSHIFT, VK_TAB},
    {"0x41 + 1, 1, VIRTKEY", FVIRTKEY, 'B'},
    {"98, 1, ASCII", 0, 98},
    {"0xFFFF, 1, ASCII, ALT", FALT, 0xFFFF},
};

class RcAcceleratorEntries : public ::testing::TestWithParam<AcceleratorCase> {};

TEST_P(RcAcceleratorEntries, FlagsAndKey) {
    auto image =
        Compile(std::string("#include \"win16/constants.h\"\nA ACCELERATORS { ") + GetParam().entry + " }");
    Bytes e;
    e.b(static_cast<BYTE>(0x80 | GetParam().flags)).w(GetParam().key).w(1);
    EXPECT_EQ(ResourceOf(image, RT_ACCELERATOR, ResourceName::text("A")), e.v) << GetParam().entry;
}

INSTANTIATE_TEST_SUITE_P(Table, RcAcceleratorEntries, ::testing::ValuesIn(kAccelerators),
                         win16::testing::NamedBy(&AcceleratorCase::entry));

class RcStrings : public ::testing::Test {
  protected:
    win16::kernel::Kernel kernel;
    void attach(const std::string& script) {
        auto image = Compile(script);
        ASSERT_TRUE(win16::AttachResources(1, image.data(), image.size()));
    }
    std::string load(UINT id) {
        char buf[300];
        return LoadString(1, id, buf, sizeof buf) ? buf : "<none>";
    }
};

TEST_F(RcStrings, EscapesBlanksAndIds) {
    attach(R"(#define BASE 0x100
STRINGTABLE
BEGIN
    1, "tab\tnew\nback\\ quote\" doubled"" end  "
    BASE + 2 "no comma"
    -5, "minus five"
    0x7F, "\x41\101"
END
STRINGTABLE { 17, "second table" })");
    EXPECT_EQ(load(1), "tab\tnew\nback\\ quote\" doubled\" end  ");
    EXPECT_EQ(load(0x102), "no comma");
    EXPECT_EQ(load(0xFFFB), "minus five");
    EXPECT_EQ(load(0x7F), "AA");
    EXPECT_EQ(load(17), "second table");
    EXPECT_EQ(load(2), "<none>");
}

TEST_F(RcStrings, HeadersGiveOnlyIntegerDefines) {
    gFiles["inc/nested.h"] = "#define BASE 0x100\n";
    gFiles["inc/app.h"] = R"(#pragma once
#include "nested.h"
#include <cstdint>
#define ID_A (BASE + 1)
#define ID_B ID_A | 0x10L
#  define ID_C 0x20u - 1
#define FUNC(x) ((x)+1)
#define CAST ((HFILE)-1)
#define STR "s"
#define LATER (NOT_YET + 1)
int f(void) { return ID_A; }
/* #define HIDDEN 5
   #define HIDDEN2 6 */
#define MULTI 1 + \
   2
#define EMPTY
#define NOT_YET 3
)";
    attach("#include \"app.h\"\nSTRINGTABLE BEGIN ID_A \"a\" ID_B \"b\" ID_C \"c\" NOT_YET \"n\" END\n");
    EXPECT_EQ(load(0x101), "a");
    EXPECT_EQ(load(0x111), "b");
    EXPECT_EQ(load(0x1F), "c");
    EXPECT_EQ(load(3), "n");
    for (const char* skipped : {"FUNC", "CAST", "STR", "LATER", "HIDDEN", "MULTI", "EMPTY"})
        EXPECT_EQ(ErrorOf(std::string("#include \"app.h\"\nSTRINGTABLE BEGIN ") + skipped + " \"x\" END"),
                  std::string("app.rc:2: undefined symbol '") + skipped + "'");
}

// A 32 by 32, 16-colour icon: directory, one entry, and a bitmap header with its bits.
std::string IconFile(DWORD biSize = 40, WORD type = 1, WORD count = 1, DWORD imageSize = 744) {
    Bytes b;
    b.w(0).w(type).w(count);
    b.b(32).b(32).b(16).b(0).w(1).w(4).d(imageSize).d(22);
    b.d(biSize);
    b.v.resize(22 + 744, 0);
    return std::string(b.v.begin(), b.v.end());
}

TEST_F(RcStrings, IconsBecomeAGroupAndImages) {
    gFiles["mx.ico"] = IconFile();
    gFiles["inc/other.ico"] = IconFile();
    attach("icon ICON mx.ico\n2 ICON \"other.ico\"\n");
    EXPECT_EQ(win16::IconImageBytes(1, "Icon").size(), 744u);
    EXPECT_EQ(win16::IconImageBytes(1, MAKEINTRESOURCE(2)).size(), 744u);
    auto group = win16::ResourceBytes(1, "ICON", RT_GROUP_ICON);
    Bytes e;
    e.w(0).w(1).w(1).b(32).b(32).b(16).b(0).w(1).w(4).d(744).w(1);
    EXPECT_EQ(std::vector<BYTE>(group.begin(), group.end()), e.v);
    EXPECT_EQ(win16::ResourceBytes(1, MAKEINTRESOURCE(2), RT_ICON).size(), 744u); // numbered on
}

struct ErrorCase {
    std::string script;
    std::string error;
};

std::vector<ErrorCase> ErrorCases() {
    gFiles["bad.ico"] = "nonsense";
    gFiles["wrongtype.ico"] = IconFile(40, 2);
    gFiles["nobitmap.ico"] = IconFile(12);
    gFiles["noimages.ico"] = IconFile(40, 1, 0);
    gFiles["past.ico"] = IconFile(40, 1, 1, 100000);
    gFiles["inc/ids.h"] = "#define IDC_EDIT 5\n#define IDD_MAIN 12\n";
    gFiles["wide.h"] = "#define WIDE 0x1FFFFFFFF\n";
    std::string manyControls = "D DIALOG 0,0,1,1\nBEGIN\n";
    for (int i = 0; i < 256; ++i)
        manyControls += "EDITTEXT 1, 0, 0, 1, 1\n";
    manyControls += "END\n";
    std::string hugeTable = "A ACCELERATORS\nBEGIN\n"; // one entry past 64 KiB
    for (int i = 0; i < 13108; ++i)
        hugeTable += "\"a\", 1\n";
    hugeTable += "END\n";
    auto accelerators = [](const std::string& entry) {
        return "A ACCELERATORS\nBEGIN\n \"a\", 1\n " + entry + "\nEND";
    };
    return {
        {"STRINGTABLE BEGIN\n 1, \"a\"\n 1, \"b\"\nEND", "app.rc:3: duplicate string id 1"},
        {"M MENU\nBEGIN\n MENUITEM \"x\" 5\nEND", "app.rc:3: expected ','"},
        {"D DIALOG 0,0,10,10\nBEGIN\n LTEXT \"a\", UNDEFINED, 1,2,3,4\nEND",
         "app.rc:3: undefined symbol 'UNDEFINED'"},
        {"#include \"ids.h\"\nSTRINGTABLE BEGIN\n IDC_EDIT, \"x\"\n ID_Y \"y\"\nEND",
         "app.rc:4: undefined symbol 'ID_Y'"},
        {"\n#include \"nothere.h\"", "app.rc:2: cannot find include file 'nothere.h'"},
        {"#include nothere.h", "app.rc:1: malformed #include"},
        {"X BITMAP \"a.bmp\"", "app.rc:1: unknown resource type 'BITMAP'"},
        {"X", "app.rc:1: expected a resource type"},
        {"STRINGTABLE\nBEGIN\n 1, \"unterminated\nEND", "app.rc:3: unterminated string"},
        {"STRINGTABLE BEGIN 1 \"\\q\" END", "app.rc:1: unknown escape \\q"},
        {"STRINGTABLE BEGIN 1 \"" + std::string(256, 'x') + "\" END",
         "app.rc:1: string longer than 255 characters"},
        {"STRINGTABLE BEGIN abc \"x\" END", "app.rc:1: undefined symbol 'abc'"},
        {"STRINGTABLE BEGIN 1 2 END", "app.rc:1: expected a text in quotes"},
        {"M MENU\nBEGIN\n POPUP \"p\"\n BEGIN\n END\nEND", "app.rc:3: empty POPUP"},
        {"M MENU\nBEGIN\nEND", "app.rc:1: empty MENU"},
        {"M MENU\nBEGIN\n MENUITEM \"a\", 1\n", "app.rc:4: missing END"},
        {"M MENU BEGIN MENUITEM \"a\", 1, BOLD END", "app.rc:1: unknown menu option 'BOLD'"},
        {"M MENU BEGIN LTEXT \"a\", 1 END", "app.rc:1: expected MENUITEM or POPUP"},
        {"M MENU BEGIN MENUITEM \"a\", 1 END\nM MENU BEGIN MENUITEM \"b\", 2 END",
         "app.rc:2: duplicate resource"},
        {"#ifdef X\n", "app.rc:1: unsupported preprocessor directive '#ifdef'"},
        {"#define BAD \"text\"", "app.rc:1: #define BAD is not an integer expression"},
        {"/* open comment", "app.rc:1: unterminated comment"},
        {"STRINGTABLE BEGIN 1 @ END", "app.rc:1: unexpected character '@'"},
        {"STRINGTABLE BEGIN 0x \"a\" END", "app.rc:1: bad number"},
        {"STRINGTABLE BEGIN 70000 \"a\" END", "app.rc:1: id out of range"},
        {"STRINGTABLE BEGIN " + std::string(100, '(') + "1" + std::string(100, ')') + " \"a\" END",
         "app.rc:1: expression nested too deeply"},
        {"I ICON \"bad.ico\"", "app.rc:1: bad.ico: not an icon file"},
        {"I ICON wrongtype.ico", "app.rc:1: wrongtype.ico: not an icon file"},
        {"I ICON nobitmap.ico", "app.rc:1: nobitmap.ico: icon image is not a Windows bitmap"},
        {"I ICON noimages.ico", "app.rc:1: noimages.ico: icon file has no images or too many"},
        {"I ICON past.ico", "app.rc:1: past.ico: icon image past the end of the file"},
        {"I ICON \"none.ico\"", "app.rc:1: cannot open icon file 'none.ico'"},
        {"D DIALOG 0, 0, 70000, 10\nBEGIN\nEND", "app.rc:1: coordinate out of range"},
        {"D DIALOG 0, 0, 1\nBEGIN\nEND", "app.rc:2: expected ','"},
        {"D DIALOG 0, 0, 1, 1\nTITLE \"x\"\nBEGIN\nEND", "app.rc:2: unknown dialog statement 'TITLE'"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n BUTTON \"x\", 1, 1, 1, 1, 1\nEND",
         "app.rc:3: unknown control 'BUTTON'"},
        {"D DIALOG 0, 0, 1, 1\nFONT 0, \"x\"\nBEGIN\nEND", "app.rc:2: bad font size"},
        {"D DIALOG 0, 0, 1, 1\nBEGIN\n CONTROL \"x\", 1, 5, 0, 1, 1, 1, 1\nEND",
         "app.rc:3: expected a class name"},
        {manyControls, "app.rc:259: more than 255 controls"},
        {accelerators("65, 2"), "app.rc:4: accelerator type required (ASCII or VIRTKEY)"},
        {accelerators("65, 2, ALT"), "app.rc:4: accelerator type required (ASCII or VIRTKEY)"},
        {accelerators("65, 2, ASCII, VIRTKEY"), "app.rc:4: accelerator is both ASCII and VIRTKEY"},
        {accelerators("\"ab\", 2"), "app.rc:4: accelerator event must be one character or '^' and a letter"},
        {accelerators("\"\", 2"), "app.rc:4: accelerator event must be one character or '^' and a letter"},
        {accelerators("\"^1\", 2"), "app.rc:4: '^' must be followed by a letter"},
        {accelerators("\"^C\", 2, VIRTKEY"), "app.rc:4: a control character cannot be VIRTKEY"},
        {accelerators("\"c\", 2, VIRTKEY"),
         "app.rc:4: VIRTKEY needs an upper-case letter or a digit in quotes"},
        {accelerators("\"+\", 2, VIRTKEY"),
         "app.rc:4: VIRTKEY needs an upper-case letter or a digit in quotes"},
        {accelerators("\"c\", 2, SHIFT"), "app.rc:4: SHIFT and CONTROL need VIRTKEY"},
        {accelerators("99, 2, ASCII, CONTROL"), "app.rc:4: SHIFT and CONTROL need VIRTKEY"},
        {accelerators("\"c\", 2, BOLD"), "app.rc:4: unknown accelerator option 'BOLD'"},
        {accelerators("\"c\" 2"), "app.rc:4: expected ','"},
        {accelerators("70000, 2, VIRTKEY"), "app.rc:4: accelerator key out of range"},
        {"A ACCELERATORS { -1, 2, ASCII }", "app.rc:1: accelerator key out of range"},
        {accelerators("\"c\", 2, 3"), "app.rc:4: expected an accelerator option"},
        {accelerators("\"c\", 70000"), "app.rc:4: id out of range"},
        {accelerators("VK_F1, 2, VIRTKEY"), "app.rc:4: undefined symbol 'VK_F1'"},
        {accelerators("MENUITEM \"c\", 2"), "app.rc:4: undefined symbol 'MENUITEM'"},
        {"A ACCELERATORS\nBEGIN\nEND", "app.rc:1: empty ACCELERATORS"},
        {"A ACCELERATORS\nBEGIN\n \"a\", 1\n", "app.rc:4: missing END"},
        {"A ACCELERATORS { \"a\", 1 }\na accelerators { \"b\", 2 }", "app.rc:2: duplicate resource"},
        {hugeTable, "app.rc:1: resource larger than 64 KiB"},
        // Numbers never wrap: 0x100000001 is not 1.
        {"STRINGTABLE BEGIN\n 1, \"a\"\n 0x100000001, \"b\"\nEND", "app.rc:3: number wider than 32 bits"},
        {"#define BIG 4294967296\nSTRINGTABLE BEGIN 1, \"a\" END",
         "app.rc:1: #define BIG is not an integer expression"},
        {"A ACCELERATORS\nBEGIN\n \"a\", 037777777777777\nEND", "app.rc:3: number wider than 32 bits"},
        // A header's define that does not fit is no name a script can use.
        {"#include \"wide.h\"\nSTRINGTABLE BEGIN\n WIDE, \"x\"\nEND", "app.rc:3: undefined symbol 'WIDE'"},
    };
}

class RcErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RcErrors, NameTheFileAndLine) {
    EXPECT_EQ(ErrorOf(GetParam().script), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, RcErrors, ::testing::ValuesIn(ErrorCases()),
                         win16::testing::NamedBy(&ErrorCase::error));

} // namespace
