// LB_DIR and CB_DIR: DOS wildcards, the DDL_ attributes, directories and drives, and what a bad
// pattern answers.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "controls_fixture.h"
#include "user/controls/directory_listing.h"

using namespace controlstest;
using win16::user::controls::ListDirectory;
using win16::user::controls::MatchesDosWildcard;

namespace {

TEST(DosWildcard, MatchesAsDosDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "NOEXT", true},
        {"*.TXT", "readme.txt", true},
        {"*.TXT", "README.TX", false},
        {"?ROG.*", "PROG.EXE", true},
        {"?ROG.*", "PROGS.EXE", false},
        {"A*B*C", "AXXBYYC", true},
        {"A*B*C", "AXXBYY", false},
        {"NOEXT.*", "NOEXT", true},
        {"*", "ANYTHING.AT.ALL", true},
        {"", "X", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesDosWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class Directory : public ControlTest {
  protected:
    std::filesystem::path root;
    void SetUp() override {
        ControlTest::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("controls-dir-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "sub");
        for (const char* f : {"readme.txt", "NOTES.TXT", "prog.exe", "noext", ".hidden", "sub/inner.txt"})
            std::ofstream(root / f) << "x";
        std::filesystem::permissions(root / "prog.exe", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        ASSERT_TRUE(kernel.dosFiles().drives().map('D', root));
    }
    void TearDown() override {
        std::filesystem::permissions(root / "prog.exe", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(root);
        ControlTest::TearDown();
    }
    using Names = std::vector<std::string>;
};

TEST_F(Directory, AttributesChooseWhatIsListed) {
    struct Case {
        const char* pattern;
        UINT attributes;
        Names names;
    };
    const Case cases[] = {
        {"D:\\*.TXT", DDL_READWRITE, {"NOTES.TXT", "README.TXT"}},
        {"d:/*.*", DDL_READWRITE, {"NOEXT", "NOTES.TXT", "README.TXT"}}, // read-only left out
        {"D:\\*.*", DDL_READONLY, {"NOEXT", "NOTES.TXT", "PROG.EXE", "README.TXT"}},
        {"D:\\*.*", DDL_READONLY | DDL_EXCLUSIVE, {"PROG.EXE"}},
        {"D:\\*.*", DDL_DIRECTORY | DDL_EXCLUSIVE, {"[SUB]"}},
        {"D:\\SUB\\*.*", DDL_DIRECTORY, {"INNER.TXT", "[..]"}},
        {"D:\\*.*", DDL_HIDDEN | DDL_EXCLUSIVE, {".HIDDEN"}},
        {"D:\\?ROG.*", DDL_READONLY, {"PROG.EXE"}},
    };
    for (const Case& c : cases) {
        auto names = ListDirectory(c.pattern, c.attributes, 0);
        ASSERT_TRUE(names) << c.pattern;
        EXPECT_EQ(*names, c.names) << c.pattern << " " << c.attributes;
    }
    auto drives = ListDirectory("D:\\*.*", DDL_DRIVES | DDL_EXCLUSIVE, 0);
    ASSERT_TRUE(drives);
    EXPECT_NE(std::find(drives->begin(), drives->end(), "[-d-]"), drives->end());
    EXPECT_FALSE(ListDirectory("D:\\NOPE\\*.*", 0, 0));
    EXPECT_FALSE(ListDirectory("Q:\\*.*", 0, 0));
    EXPECT_FALSE(ListDirectory(std::string(200, 'A'), 0, 0));
}

TEST_F(Directory, ListsFillThroughLbDirAndCbDir) {
    HWND list = make("listbox", "", LBS_SORT, 0, 0, 200, 160);
    FarString pattern("D:\\*.TXT");
    // The answer is where the last name went: "[SUB]" sorts before the letters.
    EXPECT_EQ(SendMessage(list, LB_DIR, DDL_DIRECTORY, pattern.lp()), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    FarString buffer("", 32);
    SendMessage(list, LB_GETTEXT, 1, buffer.lp());
    EXPECT_EQ(buffer.text(), "NOTES.TXT");
    SendMessage(list, LB_GETTEXT, 2, buffer.lp());
    EXPECT_EQ(buffer.text(), "README.TXT");
    EXPECT_EQ(SendMessage(list, LB_DIR, 0, FarString("D:\\NOPE\\*.*").lp()), LB_ERR);

    HWND combo = make("combobox", "", CBS_DROPDOWNLIST, 0, 170, 200, 100, 11);
    EXPECT_EQ(SendMessage(combo, CB_DIR, DDL_READWRITE, FarString("D:\\R*.*").lp()), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 1);
}

TEST_F(Directory, DlgDirListChangesTheDirectoryAndFillsTheListAndThePath) {
    HWND list = make("listbox", "", LBS_SORT, 0, 0, 200, 160, 20);
    HWND path = make("static", "", SS_LEFT, 0, 170, 200, 20, 21);
    auto names = [&] {
        Names out;
        FarString buffer("", 32);
        for (LRESULT i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), buffer.lp());
            out.push_back(buffer.text());
        }
        return out;
    };
    auto shown = [&] {
        char text[64] = {};
        GetWindowText(path, text, sizeof text);
        return std::string(text);
    };
    struct Case {
        const char* path;
        const char* pattern; // written back
        const char* directory;
        Names names;
    } cases[] = {
        {"D:\\*.TXT", "*.TXT", "D:\\", {"[SUB]", "NOTES.TXT", "README.TXT"}},
        {"D:\\SUB\\*.*", "*.*", "D:\\SUB", {"[..]", "INNER.TXT"}},
        {"*.TXT", "*.TXT", "D:\\SUB", {"[..]", "INNER.TXT"}}, // a bare pattern stays in the directory
        {"D:\\SUB", "*.*", "D:\\SUB", {"[..]", "INNER.TXT"}}, // a directory lists everything
    };
    for (const Case& c : cases) {
        char buffer[128];
        std::strcpy(buffer, c.path);
        EXPECT_TRUE(DlgDirList(parent, buffer, 20, 21, DDL_DIRECTORY)) << c.path;
        EXPECT_STREQ(buffer, c.pattern) << c.path;
        EXPECT_EQ(shown(), c.directory) << c.path;
        EXPECT_EQ(names(), c.names) << c.path;
    }
    char missing[] = "D:\\NOPE\\*.*";
    EXPECT_FALSE(DlgDirList(parent, missing, 20, 21, DDL_DIRECTORY));
    EXPECT_STREQ(missing, "D:\\NOPE\\*.*");
    EXPECT_EQ(shown(), "D:\\SUB") << "nothing changed";
}

} // namespace
