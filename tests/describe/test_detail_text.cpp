// The bounded formatter and the small builders every detail text is made with.
#include <string>

#include <gtest/gtest.h>

#include "detail_text.h"

namespace {

template <class... Args> std::string Format(int size, const char* format, Args... args) {
    char buffer[600];
    std::memset(buffer, 0x5A, sizeof buffer);
    int n = FormatText(buffer, size, format, args...);
    EXPECT_EQ(n, static_cast<int>(strlen(buffer)));
    EXPECT_LT(n, size);
    for (size_t i = static_cast<size_t>(size); i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 0x5A) << i;
    return buffer;
}

TEST(DetailText, DirectivesByWidthAndSign) {
    const WORD handle = 0x8001;
    const INT minus = -2;
    const LONG big = 0x00CF0000;
    const DWORD segptr = 0xFFFF0000;
    struct {
        std::string got, want;
    } cases[] = {
        {Format(80, "%d", handle), "-32767"},
        {Format(80, "%d", minus), "-2"},
        {Format(80, "%u", handle), "32769"},
        {Format(80, "%ld", handle), "32769"},        // a word widens without sign
        {Format(80, "%ld", minus), "-2"},            // a signed 16-bit value keeps its sign
        {Format(80, "%ld", segptr), "-65536"},       // 32 bits, signed
        {Format(80, "%d", big), "13565952"},         // a 32-bit value under %d is shown whole
        {Format(80, "a %l b", big), "a 13565952 b"}, // %l alone is %ld, the blank after it stays
        {Format(80, "=%l", handle), "=32769"},       // ... at the very end too
        {Format(80, "[% d][% d]", WORD(5), minus), "[ 5][-2]"},
        {Format(80, "%04X %x %lX", WORD(0xAB), WORD(0xBEEF), DWORD(0x12345678)), "00AB beef 12345678"},
        {Format(80, "%5d|%-4d|%05d", INT(-3), INT(7), INT(-42)), "   -3|7   |-0042"},
        {Format(80, "%c%c%c", WORD('a'), WORD(0), WORD(0x162)), "ab"}, // NUL adds nothing; low byte only
        {Format(80, "%s|%s", "text", static_cast<LPCSTR>(nullptr)), "text|"},
        {Format(80, "100%% %q %", WORD(1)), "100% %q %"},
        {Format(80, "%d %d %s", WORD(1)), "1  "}, // directives without arguments print nothing
        {Format(80, "%s", WORD(1)), ""},          // a number is never taken for a text
        {Format(80, "%d", LONG(-2147483647 - 1)), "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(DetailText, CutAtTheBufferEnd) {
    std::string long600(600, 'x');
    EXPECT_EQ(Format(DETAIL_SIZE, "%s", long600.c_str()), std::string(511, 'x'));
    EXPECT_EQ(Format(SUMMARY_SIZE, "ab%s", long600.c_str()), "ab" + std::string(77, 'x'));
    EXPECT_EQ(Format(6, "%d", LONG(-123456)), "-1234"); // a number is cut like any text
    EXPECT_EQ(Format(1, "abc"), "");
    EXPECT_EQ(Format(4, "%10d", WORD(1)), "   ");
    EXPECT_EQ(Format(4, "%-10dz", WORD(1)), "1  ");
}

TEST(DetailText, AppendStopsAtTheEnd) {
    char buffer[8] = "abc";
    EXPECT_EQ(AppendText(buffer, sizeof buffer, "defgh"), 7);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(AppendText(buffer, sizeof buffer, "z"), 7);
    EXPECT_STREQ(buffer, "abcdefg");
}

const FLAGNAME sampleFlags[] = {{0x0004, "FOUR &"}, {0x0001, "ONE &"}, {0x8000, "TOP &"}};

TEST(DetailText, FlagListsInTableOrder) {
    struct {
        WORD flags;
        FlagListEnd end;
        const char* text;
    } cases[] = {
        {0x0005, FlagListEnd::Keep, "FOUR &ONE &"},
        {0x0005, FlagListEnd::DropLast, "FOUR &ONE "},
        {0x0002, FlagListEnd::Keep, ""},
        {0x0002, FlagListEnd::DropLast, ""},
        {0xFFFF, FlagListEnd::Keep, "FOUR &ONE &TOP &"},
    };
    for (const auto& c : cases) {
        char list[NAME_SIZE];
        BuildFlagList(list, sizeof list, sampleFlags, c.flags, c.end);
        EXPECT_STREQ(list, c.text) << c.flags;
    }
    const FLAGNAME single[] = {{1, "x"}};
    char list[NAME_SIZE];
    BuildFlagList(list, sizeof list, single, 1, FlagListEnd::DropLast);
    EXPECT_STREQ(list, "x"); // one character is not shortened
    char tiny[5];
    BuildFlagList(tiny, sizeof tiny, sampleFlags, 0xFFFF, FlagListEnd::DropLast);
    EXPECT_STREQ(tiny, "FOU");
}

TEST(DetailText, CodeNamesAndTruth) {
    const CODENAME names[] = {{0, "ZERO"}, {0xFFFF, "ALL"}};
    EXPECT_STREQ(CodeName(names, 0), "ZERO");
    EXPECT_STREQ(CodeName(names, 0xFFFF), "ALL");
    EXPECT_STREQ(CodeName(names, 1), "");
    EXPECT_STREQ(CodeName(names, 1, "Other"), "Other");
    EXPECT_STREQ(TruthText(0), "FALSE");
    EXPECT_STREQ(TruthText(0x10000), "TRUE");
}

} // namespace
