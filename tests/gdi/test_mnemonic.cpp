#include <string>

#include <gtest/gtest.h>

#include "gdi/mnemonic.h"

namespace {

struct MnemonicCase {
    const char* name;
    const char* text;
    const char* shown;
    char key;
    const char* underlined; // one char per shown char: '^' under the marked one
};

class Mnemonic : public testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonic, ShownTextKeyAndUnderlineAgree) {
    const MnemonicCase& c = GetParam();
    EXPECT_EQ(win16::gdi::WithoutMnemonics(c.text), c.shown);
    EXPECT_EQ(win16::gdi::MnemonicOf(c.text), c.key);
    std::string marks;
    for (const auto& m : win16::gdi::ParseMnemonics(c.text))
        marks += m.underlined ? '^' : ' ';
    EXPECT_EQ(marks, c.underlined);
}

const MnemonicCase kCases[] = {
    {"Plain", "Open", "Open", 0, "    "},
    {"MarkedLetterIsUpperCaseKey", "&open", "open", 'O', "^   "},
    {"MarkInsideTheText", "Save &as", "Save as", 'A', "     ^ "},
    {"DoubledIsAPlainAmpersand", "Fish && Chips", "Fish & Chips", 0, "            "},
    {"DoubledThenMarked", "&&&x", "&x", 'X', " ^"},
    {"LoneAtTheEndShowsNothing", "Go&", "Go", 0, "  "},
    {"FirstMarkIsTheKey", "&a&b", "ab", 'A', "^^"},
};

INSTANTIATE_TEST_SUITE_P(Texts, Mnemonic, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
