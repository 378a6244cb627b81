// DOS path names: drives, either slash, `.` and `..` (never above the root), bad names and lengths.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include "kernel/dos_path.h"

using win16::kernel::DosPath;
using win16::kernel::ParseDosPath;

namespace {

struct PathCase {
    const char* input;
    const char* expected; // nullptr: refused
};

// Current directory C:\WORK\SUB for every case.
const PathCase kPaths[] = {
    {"file.txt", "C:\\WORK\\SUB\\FILE.TXT"},
    {"\\file.txt", "C:\\FILE.TXT"},
    {"/a/b/c.h", "C:\\A\\B\\C.H"},
    {"..\\x", "C:\\WORK\\X"},
    {"..\\..\\..\\..\\x", "C:\\X"},
    {"\\..\\..\\x", "C:\\X"},
    {".\\.\\y\\.", "C:\\WORK\\SUB\\Y"},
    {"a\\\\b//c", "C:\\WORK\\SUB\\A\\B\\C"},
    {"d:x.txt", "D:\\X.TXT"},
    {"D:\\dir\\..\\..\\x", "D:\\X"},
    {"c:rel", "C:\\WORK\\SUB\\REL"},
    {"C:", "C:\\WORK\\SUB"},
    {"a long name.text", "C:\\WORK\\SUB\\A LONG NAME.TEXT"},
    {"", nullptr},
    {"1:\\x", nullptr},
    {"a*b", nullptr},
    {"a?b", nullptr},
    {"a:b:c", nullptr},
    {"x\"y", nullptr},
    {"a\x01"
     "b",
     nullptr},
};

class DosPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DosPaths, ResolveAgainstTheCurrentDirectory) {
    const PathCase& c = GetParam();
    DosPath current{'C', {"work", "sub"}};
    auto path = ParseDosPath(c.input, current);
    if (!c.expected) {
        EXPECT_FALSE(path.has_value()) << path->text();
    } else {
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->text(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DosPaths, ::testing::ValuesIn(kPaths),
                         win16::testing::NamedBy(&PathCase::input));

TEST(DosPathLimits, TheFullPathMustFitItsRecord) {
    DosPath root{'C', {}};
    std::string fits(127 - 3, 'a');
    ASSERT_TRUE(ParseDosPath(fits, root).has_value());
    EXPECT_EQ(ParseDosPath(fits, root)->text().size(), 127u);
    EXPECT_FALSE(ParseDosPath(fits + "a", root).has_value());
    // `..` folding happens before the length check, so a long path that folds short is fine.
    std::string folded = std::string(100, 'b') + "\\..\\" + std::string(100, 'c');
    ASSERT_TRUE(ParseDosPath(folded, root).has_value());
    EXPECT_FALSE(ParseDosPath(std::string(100000, 'x'), root).has_value());
}

} // namespace
