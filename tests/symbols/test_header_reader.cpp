// The header reader: which lines are accepted, how value texts are joined and cut, and how values are
// worked out.
#include "support/case_name.h"
#include "header_fixture.h"

using namespace std::string_literals;

namespace {

const Define kBlank{"", "", 0, 0};

struct ReadCase {
    const char* title;
    std::string text;
    std::vector<Define> entries; // before the blank last entry
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << c.title;
}

class ReadCases : public HeaderFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCases, GivesEntriesInFileOrder) {
    std::vector<Define> expected = GetParam().entries;
    expected.push_back(kBlank);
    EXPECT_EQ(read(GetParam().text), expected);
    resolveByWalking();
    EXPECT_EQ(chain(), expected) << "walking the list";
}

std::string Repeat(char c, int n) {
    return std::string(n, c);
}

// "+1" n times.
std::string Ones(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += "+1";
    return s;
}

// The example lines of the reader's description, in file order.
const char kExamples[] = "#define IDM_OPEN 101\n"
                         "#define IDM_SAVE IDM_OPEN+1\n"
                         "#define WM_MYMSG WM_USER+5\n"
                         "#define WM_OTHER WM_MYMSG - 2\n"
                         "#define ID_HEX 0x1F\n"
                         "#define ID_ZERO 0\n"
                         "#define ID_LATE NOT_YET_DEFINED\n"
                         "#define ID_PLUS NOT_YET_DEFINED+4\n"
                         "#define ID_BAD 4+NOT_YET_DEFINED\n"
                         "#define WM_PAREN (WM_USER+100)\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCases,
    ::testing::Values(
        ReadCase{"examples",
                 kExamples,
                 {{"IDM_OPEN", "101", 101, 1},
                  {"IDM_SAVE", "IDM_OPEN+1", 102, 1},
                  {"WM_MYMSG", "WM_USER+5", 1029, 1},
                  {"WM_OTHER", "WM_MYMSG-2", 1027, 1},
                  {"ID_HEX", "0x1F", 31, 1},
                  {"ID_ZERO", "0", 0, 0},
                  {"ID_LATE", "NOT_YET_DEFINED", 0, 0},
                  {"ID_PLUS", "NOT_YET_DEFINED+4", 4, 1},
                  {"ID_BAD", "4+NOT_YET_DEFINED", 0, 0},
                  {"WM_PAREN", "(WM_USER+100)", 100, 1}}},
        ReadCase{"empty file", "", {}}, ReadCase{"no define lines", "int x;\n#include <a.h>\n\n", {}},
        ReadCase{"last line without line feed", "#define A 1\n#define B 2", {{"A", "1", 1, 1}}},
        ReadCase{"CR LF", "#define A 1\r\n#define B A+1\r\n", {{"A", "1", 1, 1}, {"B", "A+1", 2, 1}}},
        ReadCase{"not at the line start or not this spelling",
                 " #define A 1\n\t#define B 2\n# define C 3\n#DEFINE D 4\n#Define E 5\n",
                 {}},
        ReadCase{"tabs and runs of blanks",
                 "#define\tA\t\t1\n#define   B    2\n",
                 {{"A", "1", 1, 1}, {"B", "2", 2, 1}}},
        ReadCase{"name straight after #define", "#defineFOO 1\n", {{"FOO", "1", 1, 1}}},
        ReadCase{"name alone", "#define GUARD_H\n#define GUARD2_H  \r\n", {}},
        ReadCase{"comments and a free-standing slash",
                 "#define A 5 // note\n#define B 6 /* note */\n#define C 10 / 2\n#define D 7 + 1 /x 9\n",
                 {{"A", "5", 5, 1}, {"B", "6", 6, 1}, {"C", "10", 10, 1}, {"D", "7+1", 8, 1}}},
        ReadCase{"comment as the first token", "#define A /* empty */\n", {{"A", "/*empty*/", 0, 0}}},
        ReadCase{"hexadecimal cuts and tails",
                 "#define A 0x12345\n#define B 0x10L\n#define C 0x\n#define D 0XfF\n#define E (0x10)\n"
                 "#define F 0x1g\n#define G 0x10)\n",
                 {{"A", "0x12345", 0x2345, 1},
                  {"B", "0x10L", 16, 1},
                  {"C", "0x", 0, 0},
                  {"D", "0XfF", 255, 1},
                  {"E", "(0x10)", 0, 0},
                  {"F", "0x1g", 1, 1},
                  {"G", "0x10)", 16, 1}}},
        ReadCase{"0x8000 is negative in a later expression",
                 "#define A 0x8000\n#define B A+1\n#define C A-0x8000\n",
                 {{"A", "0x8000", 0x8000, 1}, {"B", "A+1", 0x8001, 1}, {"C", "A-0x8000", 0, 0}}},
        ReadCase{
            "16-bit wrap",
            "#define A 65535\n#define B A+2\n#define C 70000\n#define D -1\n",
            {{"A", "65535", 0xFFFF, 1}, {"B", "A+2", 1, 1}, {"C", "70000", 4464, 1}, {"D", "-1", 0xFFFF, 1}}},
        ReadCase{"earliest definition wins",
                 "#define A 1\n#define A 2\n#define B A+10\n",
                 {{"A", "1", 1, 1}, {"A", "2", 2, 1}, {"B", "A+10", 11, 1}}},
        ReadCase{"only earlier names",
                 "#define A B+1\n#define B 2\n#define C C+1\n",
                 {{"A", "B+1", 1, 1}, {"B", "2", 2, 1}, {"C", "C+1", 1, 1}}},
        ReadCase{
            "a replaced name is compared with the names after it",
            "#define A 7\n#define 7 9\n#define B A+1\n#define 8 3\n#define C 8+A\n",
            {{"A", "7", 7, 1}, {"7", "9", 9, 1}, {"B", "A+1", 10, 1}, {"8", "3", 3, 1}, {"C", "8+A", 12, 1}}},
        ReadCase{"a replacement is not compared with the names before it",
                 "#define 5 9\n#define A 5\n#define B A+1\n",
                 {{"5", "9", 9, 1}, {"A", "5", 5, 1}, {"B", "A+1", 6, 1}}},
        ReadCase{"WM_USER redefined",
                 "#define WM_USER 5\n#define X WM_USER+1\n",
                 {{"WM_USER", "5", 5, 1}, {"X", "WM_USER+1", 1025, 1}}},
        ReadCase{"macros with parameters",
                 "#define MAX(a,b) ((a)>(b)?(a):(b))\n#define SUM(a, b) a+b\n",
                 {{"MAX(a,b)", "((a)>(b)?(a):(b))", 0, 0}, {"SUM(a,", "b)a+b", 0, 0}}},
        ReadCase{"separator runs and signs",
                 "#define A 1+-2\n#define B -0x10\n#define C +5+\n#define D 5-3-1\n",
                 {{"A", "1+-2", 3, 1}, {"B", "-0x10", 16, 1}, {"C", "+5+", 5, 1}, {"D", "5-3-1", 1, 1}}},
        ReadCase{"a NUL byte ends the line's text", "#define A\0 1\n#define B 1\0 2\n"s, {{"B", "1", 1, 1}}},
        // Two tokens joined to 127 characters: 64 operands, as many as the evaluator holds.
        ReadCase{
            "64 operands", "#define A 1" + Ones(49) + " " + Ones(14) + "\n", {{"A", "1" + Ones(63), 64, 1}}}),
    win16::testing::NamedBy(&ReadCase::title));

// Texts beyond the reader's buffers are cut to the buffer: the line to 255 characters, a name or a
// token to 99, the joined value to 127, the value to fifteen tokens.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReadCases,
    ::testing::Values(
        ReadCase{"line of 255 characters", "#define A 1" + Repeat(' ', 243) + "2\n", {{"A", "12", 12, 1}}},
        ReadCase{"line of 256 characters", "#define A 1" + Repeat(' ', 244) + "2\n", {{"A", "1", 1, 1}}},
        ReadCase{"line far longer than the buffer",
                 "#define A 1" + Repeat(' ', 5000) + "2\n#define B 3\n",
                 {{"A", "1", 1, 1}, {"B", "3", 3, 1}}},
        ReadCase{
            "name of 99 characters", "#define " + Repeat('N', 99) + " 1\n", {{Repeat('N', 99), "1", 1, 1}}},
        ReadCase{
            "name of 120 characters", "#define " + Repeat('N', 120) + " 1\n", {{Repeat('N', 99), "1", 1, 1}}},
        ReadCase{"token of 120 characters",
                 "#define A " + Repeat('x', 120) + " +1\n",
                 {{"A", Repeat('x', 99) + "+1", 1, 1}}},
        ReadCase{"joined value of 127 characters",
                 "#define A " + Repeat('a', 99) + " " + Repeat('b', 28) + "\n",
                 {{"A", Repeat('a', 99) + Repeat('b', 28), 0, 0}}},
        ReadCase{"joined value beyond 127 characters",
                 "#define A " + Repeat('a', 99) + " " + Repeat('b', 99) + "\n",
                 {{"A", Repeat('a', 99) + Repeat('b', 28), 0, 0}}},
        ReadCase{"sixteen value tokens",
                 "#define A 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7\n",
                 {{"A", "123456789123456", 0x9180, 1}}}),
    win16::testing::NamedBy(&ReadCase::title));

TEST(DecimalValue, WholeTextOnly) {
    struct {
        const char* text;
        WORD value;
    } cases[] = {
        {"1024", 1024}, {"-1", 0xFFFF}, {"70000", 4464}, {"0x10", 0}, {"1+2", 0}, {"", 0},
        {"+", 0},       {"+7", 7},      {"7-", 0},       {" 7", 0},   {"7L", 0},  {"4294967297", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimalValue(c.text), c.value) << '"' << c.text << '"';
}

class HeaderReader : public HeaderFixture {};

TEST_F(HeaderReader, BuiltInEntryBeforeAndAfterReads) {
    EXPECT_EQ(defineList.name[0], '\0');
    EXPECT_EQ(WORD(defineList.value), 0);

    ReadHeaderFile("D:\\MISSING.H");
    EXPECT_EQ(defineList.name[0], '\0');
    EXPECT_EQ(SEGPTR(defineList.next), 0u);

    read("#define A 1\n");
    EXPECT_EQ((Define{defineList.name, defineList.valueText, defineList.value, defineList.resolved}),
              (Define{"WM_USER", "1024", 1024, 1}));

    // A file that cannot be opened leaves the list as the last read made it.
    FreeDefineList();
    ReadHeaderFile("D:\\MISSING.H");
    EXPECT_STREQ(defineList.name, "WM_USER");
    EXPECT_EQ(WORD(defineList.value), 1024);
    EXPECT_EQ(SEGPTR(defineList.next), 0u);
}

TEST_F(HeaderReader, FailedAllocationKeepsWhatWasReadAndFreesAll) {
    std::string text;
    for (int i = 0; i < 200; i++)
        text += "#define N" + std::to_string(i) + " " + (i == 0 ? "1" : "N" + std::to_string(i - 1) + "+1") +
                "\n";
    WORD before = kernel.globalHeap().blockCount();
    for (unsigned n : {1u, 2u, 3u}) {
        FreeDefineList();
        kernel.globalHeap().failNthAllocation(n);
        ReadHeaderFile(write(text).c_str());
        kernel.globalHeap().failNthAllocation(0);
        std::vector<Define> entries = chain();
        ASSERT_LT(entries.size(), 200u) << n;
        for (size_t i = 0; i < entries.size(); i++)
            EXPECT_EQ(entries[i],
                      (Define{"N" + std::to_string(i), i == 0 ? "1" : "N" + std::to_string(i - 1) + "+1",
                              (WORD)(i + 1), 1}));
        FreeDefineList();
        EXPECT_EQ(kernel.globalHeap().blockCount(), before);
    }
}

} // namespace
