// What the File Name field's text asks for, read against the current directory on real drives: a
// pattern, a directory, a file, or a path or name the dialog must refuse. Paths never climb above the
// drive's root.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "commdlg/folder_rows.h"
#include "commdlg/typed_name.h"

using namespace win16::commdlg;
using win16::kernel::DosPath;
using win16::kernel::DriveTable;

namespace {

class TypedNames : public ::testing::Test {
  protected:
    TypedNames() : root(std::filesystem::temp_directory_path() / ("typed-name-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "c" / "src" / "include");
        std::filesystem::create_directories(root / "d" / "data");
        std::ofstream(root / "c" / "src" / "main.h") << "x";
        std::ofstream(root / "c" / "readme.txt") << "x";
        drives.map('C', root / "c");
        drives.map('D', root / "d");
    }
    ~TypedNames() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    DriveTable drives;
    DosPath current{'C', {"SRC"}};
};

struct TypedCase {
    const char* text;
    TypedKind kind;
    const char* where; // the directory (Pattern, Directory) or the full path (File)
    const char* name;  // the pattern, or the file's name
};

const TypedCase kTyped[] = {
    {"", TypedKind::Nothing, "", ""},
    {"   ", TypedKind::Nothing, "", ""},
    {"*.h*", TypedKind::Pattern, "C:\\SRC", "*.h*"},
    {"include\\*.?", TypedKind::Pattern, "C:\\SRC\\INCLUDE", "*.?"},
    {"d:*.*", TypedKind::Pattern, "D:\\", "*.*"},
    {"nowhere\\*.c", TypedKind::BadPath, "", ""},
    {"*.h|", TypedKind::BadName, "", ""},
    {"C:\\SRC\\INCLUDE", TypedKind::Directory, "C:\\SRC\\INCLUDE", ""},
    {"..", TypedKind::Directory, "C:\\", ""},
    {"d:", TypedKind::Directory, "D:\\", ""},
    {"d:data", TypedKind::Directory, "D:\\DATA", ""},
    {"..\\..\\..\\..", TypedKind::Directory, "C:\\", ""},
    {"q:", TypedKind::BadPath, "", ""},
    {"nowhere\\", TypedKind::BadPath, "", ""},
    {"main.h", TypedKind::File, "C:\\SRC\\MAIN.H", "main.h"},
    {"  Main.H  ", TypedKind::File, "C:\\SRC\\MAIN.H", "Main.H"},
    {"..\\readme.txt", TypedKind::File, "C:\\README.TXT", "readme.txt"},
    {"..\\..\\..\\..\\..\\etc\\hosts.h", TypedKind::File, "C:\\ETC\\HOSTS.H", "hosts.h"},
    {"/readme.txt", TypedKind::File, "C:\\README.TXT", "readme.txt"},
    {"new", TypedKind::File, "C:\\SRC\\NEW.TXT", "new.TXT"},
    {"new.", TypedKind::File, "C:\\SRC\\NEW.", "new."},
    {"a<b.h", TypedKind::BadName, "", ""},
    {"a\"b", TypedKind::BadName, "", ""},
};

class TypedNameTable : public TypedNames, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNameTable, Reads) {
    const TypedCase& c = GetParam();
    TypedName t = InterpretTypedName(c.text, current, drives, "TXT");
    ASSERT_EQ(t.kind, c.kind) << '"' << c.text << '"';
    switch (c.kind) {
    case TypedKind::Pattern:
        EXPECT_EQ(t.directory.text(), c.where);
        EXPECT_EQ(t.name, c.name);
        break;
    case TypedKind::Directory: EXPECT_EQ(t.directory.text(), c.where); break;
    case TypedKind::File:
        EXPECT_EQ(t.path(), c.where);
        EXPECT_EQ(t.name, c.name);
        break;
    default: break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TypedNameTable, ::testing::ValuesIn(kTyped),
                         win16::testing::NamedBy(&TypedCase::text));

TEST_F(TypedNames, FileInMissingDirectoryAndLimits) {
    TypedName t = InterpretTypedName("nowhere\\x.h", current, drives, "");
    ASSERT_EQ(t.kind, TypedKind::File);
    EXPECT_FALSE(t.directoryExists);
    EXPECT_EQ(t.path(), "C:\\SRC\\NOWHERE\\X.H");
    EXPECT_TRUE(InterpretTypedName("main.h", current, drives, "").directoryExists);

    // A default extension that is no plain name part is not added.
    EXPECT_EQ(InterpretTypedName("new", current, drives, "..\\").path(), "C:\\SRC\\NEW");
    EXPECT_EQ(InterpretTypedName("new", current, drives, "*").path(), "C:\\SRC\\NEW");

    // Up to the DOS path limit and no further, also when the default extension is what passes it.
    std::string name(127 - 7, 'N'); // "C:\SRC\" + name is 127 characters
    EXPECT_EQ(InterpretTypedName(name, current, drives, "").kind, TypedKind::File);
    EXPECT_EQ(InterpretTypedName(name, current, drives, "TXT").kind, TypedKind::BadName);
    EXPECT_EQ(InterpretTypedName(std::string(300, 'x'), current, drives, "").kind, TypedKind::BadName);

    EXPECT_TRUE(FileExists(DosPath{'C', {"SRC", "MAIN.H"}}, drives));
    EXPECT_FALSE(FileExists(DosPath{'C', {"SRC", "INCLUDE"}}, drives)) << "a directory is no file";
    EXPECT_FALSE(FileExists(DosPath{'C', {"SRC", "NONE.H"}}, drives));
}

TEST(FolderRows, OpenFoldersDownToTheCurrentThenItsSubfolders) {
    DosPath current{'C', {"SRC", "WIN16"}};
    std::vector<std::string> subs{"KERNEL", "USER"};
    auto rows = MakeFolderRows(current, subs);
    ASSERT_EQ(rows.size(), 5u);
    const char* labels[] = {"c:\\", "src", "win16", "kernel", "user"};
    const WORD depths[] = {0, 1, 2, 3, 3};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, labels[i]);
        EXPECT_EQ(rows[i].depth, depths[i]);
        EXPECT_EQ(rows[i].kind, i < 3 ? FolderKind::Open : FolderKind::Closed);
        EXPECT_EQ(FolderOfRow(current, subs, i).text(), std::string(i == 0   ? "C:\\"
                                                                    : i == 1 ? "C:\\SRC"
                                                                    : i == 2 ? "C:\\SRC\\WIN16"
                                                                             : "C:\\SRC\\WIN16\\") +
                                                            (i == 3   ? "KERNEL"
                                                             : i == 4 ? "USER"
                                                                      : ""));
    }
    EXPECT_EQ(CurrentFolderRow(current), 2u);
    EXPECT_EQ(FolderOfRow(current, subs, 99).text(), "C:\\SRC\\WIN16") << "a row past the end stays here";
    EXPECT_EQ(MakeFolderRows(DosPath{'D', {}}, {}).front().label, "d:\\");
}

} // namespace
