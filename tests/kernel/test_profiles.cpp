// Initialization files: the reader's rules (letter case, blanks, comments, quotes, the first of two
// equal names, Ctrl+Z), the editor keeping what it does not touch, the API's buffers and return values,
// private files, the Windows directory made when missing, and files too long to write back.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "kernel/kernel.h"
#include "kernel/profile_text.h"
#include "win16/files.h"
#include "win16/profile.h"

namespace fs = std::filesystem;
using win16::kernel::Kernel;
using win16::kernel::ProfileText;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

const char* const kSample = "; settings\r\n"
                            "[Windows]\r\n"
                            "  Beep = yes  \r\n"
                            "device=PostScript Printer,PSCRIPT,LPT1:\r\n"
                            "quoted=\"  two words  \"\r\n"
                            "single='x'\r\n"
                            "half=\"open\r\n"
                            "noequals\r\n"
                            ";Beep=commented\r\n"
                            "empty=\r\n"
                            "beep=second\r\n"
                            "\r\n"
                            "[ Colors ]\r\n"
                            "Background=192 192 192\r\n"
                            "[windows]\r\n"
                            "late=never seen\r\n";

TEST(ProfileText, ReadsSectionsAndKeysByWindowsRules) {
    ProfileText text(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* value; // nullptr: missing
    } cases[] = {
        {"windows", "beep", "yes"},
        {"WINDOWS", "BEEP", "yes"},
        {" windows ", " beep ", "yes"},
        {"windows", "device", "PostScript Printer,PSCRIPT,LPT1:"},
        {"windows", "quoted", "  two words  "},
        {"windows", "single", "x"},
        {"windows", "half", "\"open"},
        {"windows", "noequals", nullptr},
        {"windows", ";Beep", nullptr},
        {"windows", "empty", ""},
        {"windows", "late", nullptr}, // the second [windows] is never reached
        {"colors", "background", "192 192 192"},
        {"colors", "beep", nullptr},
        {"missing", "beep", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        auto v = text.value(c.section, c.key);
        if (!c.value) {
            EXPECT_FALSE(v.has_value()) << *v;
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
    }
    EXPECT_EQ(text.keys("Windows"),
              (std::vector<std::string>{"Beep", "device", "quoted", "single", "half", "empty", "beep"}));
    EXPECT_TRUE(text.keys("none").empty());
}

TEST(ProfileText, EndsAtCtrlZOrNulAndReadsBareLineFeeds) {
    EXPECT_EQ(ProfileText("[a]\nk=1\n\x1A[b]\nk=2\n").value("b", "k"), std::nullopt);
    EXPECT_EQ(ProfileText(std::string("[a]\nk=1\0[b]\nk=2\n", 16)).value("b", "k"), std::nullopt);
    EXPECT_EQ(ProfileText("[a]\nk=1").value("a", "k"), "1");
    EXPECT_EQ(ProfileText("[a]\r\nk=1\r\n").text(), "[a]\r\nk=1\r\n");
}

TEST(ProfileText, EditsKeepEverythingElseInPlace) {
    struct Case {
        const char* what;
        std::function<void(ProfileText&)> edit;
        const char* after;
    } cases[] = {
        {"a changed key keeps its place", [](ProfileText& t) { t.set("A", "X", "9"); },
         ";c\r\n[a]\r\nx=9\r\ny=2\r\n\r\n[b]\r\nz=3\r\n"},
        {"a new key goes before the blank line", [](ProfileText& t) { t.set("a", "new", " v "); },
         ";c\r\n[a]\r\nx=1\r\ny=2\r\nnew=v\r\n\r\n[b]\r\nz=3\r\n"},
        {"a new section goes at the end after a blank line", [](ProfileText& t) { t.set("New", "k", "v"); },
         ";c\r\n[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n\r\n[New]\r\nk=v\r\n"},
        {"a removed key", [](ProfileText& t) { EXPECT_TRUE(t.removeKey("a", "Y")); },
         ";c\r\n[a]\r\nx=1\r\n\r\n[b]\r\nz=3\r\n"},
        {"a removed section takes its lines", [](ProfileText& t) { EXPECT_TRUE(t.removeSection("A")); },
         ";c\r\n[b]\r\nz=3\r\n"},
        {"removing what is not there changes nothing",
         [](ProfileText& t) {
             EXPECT_FALSE(t.removeKey("a", "q"));
             EXPECT_FALSE(t.removeKey("q", "x"));
             EXPECT_FALSE(t.removeSection("q"));
         },
         ";c\r\n[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileText text(";c\n[a]\nx=1\ny=2\n\n[b]\nz=3\n");
        c.edit(text);
        EXPECT_EQ(text.text(), c.after);
    }
    ProfileText empty;
    empty.set("s", "k", "v");
    EXPECT_EQ(empty.text(), "[s]\r\nk=v\r\n");
}

class Profiles : public ::testing::Test {
  protected:
    Kernel kernel;
    fs::path root;

    void SetUp() override {
        root = fs::temp_directory_path() / ("profiles-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_TRUE(win16::MapDrive('C', root.c_str()));
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(Profiles, TheWindowsDirectoryIsMadeWhenAskedForAndSaysItsSize) {
    char buffer[32];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
    EXPECT_TRUE(fs::is_directory(root / "WINDOWS" / "SYSTEM"));
    EXPECT_EQ(GetWindowsDirectory(buffer, 10), 11); // no room for the NUL
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), 11);
    // Elsewhere on the session's wish: WIN.INI goes there.
    ASSERT_TRUE(kernel.profiles().setWindowsDirectory("c:/win31"));
    EXPECT_TRUE(WriteProfileString("s", "k", "v"));
    EXPECT_TRUE(fs::exists(root / "win31" / "WIN.INI") || fs::exists(root / "WIN31" / "WIN.INI"));
    EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 15);
    EXPECT_STREQ(buffer, "C:\\WIN31\\SYSTEM");
}

TEST_F(Profiles, StringsComeBackCutToTheBufferWithTheirLength) {
    ASSERT_TRUE(WriteProfileString("Desktop", "Wallpaper", "LEAVES.BMP"));
    EXPECT_TRUE(fs::exists(root / "WINDOWS" / "WIN.INI"));
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        INT size;
        INT length;
        const char* text;
    } cases[] = {
        {"desktop", "wallpaper", "x", 32, 10, "LEAVES.BMP"},
        {"desktop", "wallpaper", "x", 11, 10, "LEAVES.BMP"},
        {"desktop", "wallpaper", "x", 5, 4, "LEAV"},
        {"desktop", "wallpaper", "x", 1, 0, ""},
        {"desktop", "missing", "(none)", 32, 6, "(none)"},
        {"desktop", "missing", nullptr, 32, 0, ""},
        {"nosuch", "wallpaper", "def", 3, 2, "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.size));
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetProfileString(c.section, c.key, c.def, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
    }
    // A zero-sized buffer is never written.
    char untouched = '#';
    EXPECT_EQ(GetProfileString("desktop", "wallpaper", "", &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
}

TEST_F(Profiles, ANullKeyListsTheKeysAndCutsTheListWithTwoNuls) {
    WriteProfileString("ports", "COM1:", "9600,n,8,1");
    WriteProfileString("ports", "COM2:", "2400,n,8,1");
    WriteProfileString("ports", "LPT1:", "");
    char buffer[32];
    EXPECT_EQ(GetProfileString("Ports", nullptr, "", buffer, sizeof buffer), 18);
    EXPECT_EQ(std::string(buffer, 19), std::string("COM1:\0COM2:\0LPT1:\0\0", 19));
    EXPECT_EQ(GetProfileString("Ports", nullptr, "", buffer, 10), 8);
    EXPECT_EQ(std::string(buffer, 10), std::string("COM1:\0CO\0\0", 10));
    WriteProfileString("empty", "gone", "1");
    WriteProfileString("empty", "gone", nullptr);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetProfileString("empty", nullptr, "d", buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
    EXPECT_EQ(GetProfileString("none", nullptr, "d", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "d");
}

TEST_F(Profiles, NumbersTakeTheLeadingDigits) {
    WritePrivateProfileString("n", "plain", "42", "TEST.INI");
    WritePrivateProfileString("n", "trailing", "12abc", "TEST.INI");
    WritePrivateProfileString("n", "word", "yes", "TEST.INI");
    WritePrivateProfileString("n", "big", "70000", "TEST.INI");
    EXPECT_EQ(GetPrivateProfileInt("n", "plain", 7, "TEST.INI"), 42);
    EXPECT_EQ(GetPrivateProfileInt("n", "trailing", 7, "TEST.INI"), 12);
    EXPECT_EQ(GetPrivateProfileInt("n", "word", 7, "TEST.INI"), 0);
    EXPECT_EQ(GetPrivateProfileInt("n", "big", 7, "TEST.INI"), 70000 & 0xFFFF);
    EXPECT_EQ(GetPrivateProfileInt("n", "missing", 7, "TEST.INI"), 7);
    EXPECT_EQ(GetPrivateProfileInt("n", "plain", 7, "OTHER.INI"), 7);
}

TEST_F(Profiles, NullValuesAndKeysDeleteAndOtherFilesStayApart) {
    Spit(root / "app.ini", "[App]\r\nA=1\r\nB=2\r\n[Keep]\r\nK=3\r\n");
    EXPECT_TRUE(WritePrivateProfileString("app", "a", nullptr, "C:\\APP.INI"));
    EXPECT_EQ(Slurp(root / "app.ini"), "[App]\r\nB=2\r\n[Keep]\r\nK=3\r\n");
    EXPECT_TRUE(WritePrivateProfileString("APP", nullptr, nullptr, "c:\\app.ini"));
    EXPECT_EQ(Slurp(root / "app.ini"), "[Keep]\r\nK=3\r\n");
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "C:\\APP.INI"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", nullptr));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "Q:\\NODRIVE.INI"));
    // A line break would smuggle in lines of its own.
    EXPECT_FALSE(WritePrivateProfileString("Keep", "K", "4\r\n[Evil]\r\nx=1", "C:\\APP.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Keep", "K\n", "4", "C:\\APP.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Ke\rep", "K", "4", "C:\\APP.INI"));
    EXPECT_EQ(Slurp(root / "app.ini"), "[Keep]\r\nK=3\r\n");
    char buffer[8];
    EXPECT_EQ(GetProfileString("Keep", "K", "-", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "-");
}

TEST_F(Profiles, AFileLongerThanAProfileIsReadInPartButNeverWrittenBack) {
    fs::create_directories(root / "WINDOWS");
    std::string big = "[a]\r\nk=1\r\n" + std::string(ProfileText::kMaxBytes, ';') + "\r\n[b]\r\nk=2\r\n";
    Spit(root / "WINDOWS" / "WIN.INI", big);
    EXPECT_EQ(GetProfileInt("a", "k", 0), 1);
    EXPECT_EQ(GetProfileInt("b", "k", 0), 0);
    EXPECT_FALSE(WriteProfileString("a", "k", "5"));
    EXPECT_EQ(Slurp(root / "WINDOWS" / "WIN.INI"), big);
}

} // namespace
