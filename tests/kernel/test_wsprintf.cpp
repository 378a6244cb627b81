// wsprintf: argument widths against directive widths, flags, widths, the cap and the bounded variants.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "win16/strings.h"

using win16::FormatArg;
using win16::GeneralProtectionFault;
using win16::kernel::Contents;
using win16::kernel::Kernel;
using win16::kernel::Protection;
using win16::kernel::SegmentKind;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

FormatArg W(WORD v) {
    return win16::MakeFormatArg(v);
}
FormatArg I(INT v) {
    return win16::MakeFormatArg(v);
}
FormatArg L(LONG v) {
    return win16::MakeFormatArg(v);
}
FormatArg D(DWORD v) {
    return win16::MakeFormatArg(v);
}
FormatArg S(const char* v) {
    return win16::MakeFormatArg(v);
}

const Case kCases[] = {
    // 16-bit directives: signed, and the low word of 32-bit arguments.
    {"%d", {W(0x8000)}, "-32768"},
    {"%d", {W(0xFFFF)}, "-1"},
    {"%i", {I(-5)}, "-5"},
    {"%u", {I(-1)}, "65535"},
    {"%d", {L(0x12345)}, "9029"},
    {"%d", {L(-1)}, "-1"},
    {"%x", {D(0xABCD1234)}, "1234"},
    // 32-bit directives widen 16-bit arguments by their own signedness.
    {"%ld", {L(-2147483647 - 1)}, "-2147483648"},
    {"%ld", {I(-2)}, "-2"},
    {"%ld", {W(0xFFFE)}, "65534"},
    {"%lu", {I(-1)}, "4294967295"},
    {"%lu", {L(-1)}, "4294967295"},
    {"%lx", {D(0xDEADBEEF)}, "deadbeef"},
    {"%lX", {D(0xDEADBEEF)}, "DEADBEEF"},
    {"%li", {D(0x80000000)}, "-2147483648"},
    // Flags, widths and precisions.
    {"%04X", {W(0x1A)}, "001A"},
    {"%#x", {W(0x1A)}, "0x1a"},
    {"%#X", {W(0)}, "0"},
    {"%#06x", {W(0x1A)}, "0x001a"},
    {"%5d|", {I(-42)}, "  -42|"},
    {"%-5d|", {I(-42)}, "-42  |"},
    {"%05d", {I(-42)}, "-0042"},
    {"%-05d|", {I(7)}, "7    |"},
    {"%.3d", {I(7)}, "007"},
    {"%6.3d|", {I(-7)}, "  -007|"},
    {"%.0d|", {I(0)}, "|"},
    {"%c%c", {W('o'), W('k')}, "ok"},
    {"%3c|", {W('x')}, "  x|"},
    {"%s and %s", {S("this"), S("that")}, "this and that"},
    {"%.2s|%-4s|%4s", {S("abc"), S("ab"), S("ab")}, "ab|ab  |  ab"},
    {"[%s]", {S(nullptr)}, "[(null)]"},
    {"[%s]", {L(0)}, "[(null)]"},
    // Not directives: the character stands, no argument is used.
    {"100%%", {}, "100%"},
    {"% d", {I(5)}, " d"},
    {"%lz%d", {I(5)}, "z5"},
    {"%q", {}, "q"},
    {"end%", {}, "end"},
    {"end%l", {}, "end"},
    // Missing arguments and host texts under numbers print as 0.
    {"%d %lx %s", {}, "0 0 (null)"},
    {"%d", {S("text")}, "0"},
    {"%99999999999999999999d", {I(1)}, nullptr}, // a width far past the cap: only the cap matters
};

class WsprintfTable : public ::testing::TestWithParam<Case> {};

TEST_P(WsprintfTable, FormatsAsWindows) {
    const Case& c = GetParam();
    char out[2048];
    std::memset(out, '#', sizeof out);
    int n = win16::FormatInto(out, win16::kWsprintfCap, c.format, {c.args.data(), c.args.size()});
    if (!c.expected) {
        EXPECT_EQ(n, 1023);
        EXPECT_EQ(out[1023], '\0');
        return;
    }
    EXPECT_STREQ(out, c.expected);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Directives, WsprintfTable, ::testing::ValuesIn(kCases),
                         win16::testing::NamedBy(&Case::format));

TEST(Wsprintf, VariadicArgumentsKeepTheirTypes) {
    char buf[128];
    HWND hwnd = 0x8001;
    LPARAM lParam = -3;
    BYTE b = 200;
    char c = static_cast<char>(-56);
    wsprintf(buf, "%d %ld %d %d %u", hwnd, lParam, b, c, true);
    EXPECT_STREQ(buf, "-32767 -3 200 -56 1");
    wsprintf(buf, "%d", 70000); // a host int is 32 bits: %d sees its low word
    EXPECT_STREQ(buf, "4464");
    wsprintf(buf, "%ld %lu", -1L, 0x80000000UL); // long literals are 32 bits, as in 16-bit code
    EXPECT_STREQ(buf, "-1 2147483648");
    enum Colour : WORD { Red = 0xFFFF };
    wsprintf(buf, "%d", Red);
    EXPECT_STREQ(buf, "-1");
}

TEST(Wsprintf, OutputIsCappedAt1024BytesWithTheNul) {
    std::string big(3000, 'a');
    std::vector<char> out(4096, '#');
    EXPECT_EQ(wsprintf(out.data(), "%s", big.c_str()), 1023);
    EXPECT_EQ(out[1023], '\0');
    EXPECT_EQ(out[1024], '#');
}

TEST(Wsprintf, ArrayAndCountedDestinationsAreNeverOverrun) {
    struct {
        char buf[8];
        char guard[8];
    } s;
    std::memset(&s, '#', sizeof s);
    EXPECT_EQ(wsprintf(s.buf, "%s", "0123456789"), 7);
    EXPECT_STREQ(s.buf, "0123456");
    EXPECT_EQ(s.guard[0], '#');

    char buf[16];
    std::memset(buf, '#', sizeof buf);
    const struct {
        int cch;
        int result;
        const char* text;
    } counted[] = {{5, 4, "abcd"}, {1, 0, ""}, {7, 6, "abcdef"}, {100, 6, "abcdef"}};
    for (const auto& c : counted) {
        EXPECT_EQ(wnsprintf(buf, c.cch, "%s%s", "abc", "def"), c.result) << c.cch;
        EXPECT_STREQ(buf, c.text);
    }
    buf[0] = '#';
    EXPECT_EQ(wnsprintf(buf, 0, "x"), 0);
    EXPECT_EQ(buf[0], '#') << "cch 0 stores nothing";
}

class WsprintfFar : public ::testing::Test {
  protected:
    Kernel kernel;
    WORD seg = kernel.selectors().allocate(16, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    void put(WORD offset, const char* bytes, size_t n) {
        std::memcpy(win16::FarResolve(MAKELP(seg, offset), static_cast<DWORD>(n), win16::Access::Write),
                    bytes, n);
    }
};

TEST_F(WsprintfFar, FarTextsAreReadWithinTheirSegment) {
    put(0, "far\0unterminated", 16);
    char buf[64];
    SEGPTR text = MAKELP(seg, 0);
    FarPtr<char> ptr(text);
    LPARAM asLParam = static_cast<LPARAM>(text);
    wsprintf(buf, "%s|%s|%s", ptr, text, asLParam);
    EXPECT_STREQ(buf, "far|far|far");
    SEGPTR open = MAKELP(seg, 4);
    wsprintf(buf, "%.12s", open); // exactly to the segment's end
    EXPECT_STREQ(buf, "unterminated");
    EXPECT_THROW(wsprintf(buf, "%s", open), GeneralProtectionFault) << "runs off the segment";
    EXPECT_THROW(wsprintf(buf, "%.13s", open), GeneralProtectionFault);
    EXPECT_THROW(wsprintf(buf, "%s", MAKELP(seg + 8, 0)), GeneralProtectionFault) << "no such segment";
    EXPECT_THROW(wsprintf(buf, "%s", WORD{5}), GeneralProtectionFault) << "16 bits is no far pointer";
}

TEST_F(WsprintfFar, FarDestinationStopsAtTheSegmentEnd) {
    FarPtr<char> dst(MAKELP(seg, 10));
    EXPECT_EQ(wsprintf(dst, "%s", "0123456789"), 5);
    char out[16];
    EXPECT_EQ(win16::FarReadText(dst.value(), out, 15), 5);
    EXPECT_STREQ(out, "01234");
    EXPECT_EQ(wnsprintf(FarPtr<char>(MAKELP(seg, 0)), 3, "%d", 12345), 2);
    EXPECT_THROW(wsprintf(FarPtr<char>(MAKELP(seg, 16)), "x"), GeneralProtectionFault);
    WORD ro = kernel.selectors().allocate(16, SegmentKind::Tool, Protection::ReadOnly);
    EXPECT_THROW(wsprintf(FarPtr<char>(MAKELP(ro, 0)), "x"), GeneralProtectionFault);
}

TEST(Wsprintf, ArgumentListsForWvsprintf) {
    char buf[32];
    auto args = win16::MakeFormatArgs(WORD{0x8000}, "x", LONG{-1});
    EXPECT_EQ(wvsprintf(buf, "%d %s %ld", args), 11);
    EXPECT_STREQ(buf, "-32768 x -1");
}

} // namespace
