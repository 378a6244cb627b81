// lstr* and Ansi* on host and far texts: results, and faults at segment ends instead of overruns.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/kernel.h"
#include "win16/strings.h"

using win16::GeneralProtectionFault;
using win16::kernel::Contents;
using win16::kernel::Kernel;
using win16::kernel::Protection;
using win16::kernel::SegmentKind;

namespace {

TEST(Strings, CompareInDictionaryOrder) {
    const struct {
        const char* a;
        const char* b;
        int cmp;
        int cmpi;
    } cases[] = {
        {"abc", "abc", 0, 0}, {"abc", "ABC", -1, 0}, {"ABC", "abc", 1, 0},
        {"a", "B", -1, -1},   {"B", "a", 1, 1},      {"Ab", "aC", -1, -1},
        {"abc", "ab", 1, 1},  {"", "a", -1, -1},     {"\xC4X", "\xE4x", 1, 0}, // Latin-1 letters fold too
        {"_", "A", -1, -1}, // signs sort before every letter, whatever its case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp) << c.a << " vs " << c.b;
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi) << c.a << " vs " << c.b;
    }
}

TEST(Strings, HostCopiesAndCase) {
    char buf[32];
    EXPECT_EQ(lstrcpy(buf, "Hello"), buf);
    EXPECT_EQ(lstrlen(lstrcat(buf, ", World")), 12);
    EXPECT_STREQ(buf, "Hello, World");
    EXPECT_EQ(lstrlen(static_cast<LPCSTR>(nullptr)), 0);
    const struct {
        int n;
        const char* text;
    } cut[] = {{1, ""}, {4, "Hel"}, {6, "Hello"}, {40, "Hello"}};
    for (const auto& c : cut) {
        std::memset(buf, '#', sizeof buf);
        lstrcpyn(buf, "Hello", c.n);
        EXPECT_STREQ(buf, c.text) << c.n;
    }
    buf[0] = '#';
    lstrcpyn(buf, "x", 0);
    EXPECT_EQ(buf[0], '#');
    lstrcpy(buf, "mIxEd \xE9\xC9 \xF7\xD7 1");
    EXPECT_STREQ(AnsiUpper(buf), "MIXED \xC9\xC9 \xF7\xD7 1");
    EXPECT_STREQ(AnsiLower(buf), "mixed \xE9\xE9 \xF7\xD7 1");
    EXPECT_EQ(AnsiNext(buf), buf + 1);
    EXPECT_EQ(AnsiNext(buf + lstrlen(buf)), buf + lstrlen(buf));
    EXPECT_EQ(AnsiPrev(buf, buf), buf);
    EXPECT_EQ(AnsiPrev(buf, buf + 3), buf + 2);
}

class FarStrings : public ::testing::Test {
  protected:
    Kernel kernel;
    WORD seg = kernel.selectors().allocate(8, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    WORD ro = kernel.selectors().allocate(8, SegmentKind::Tool, Protection::ReadOnly, Contents::Zeroed);
    FarPtr<char> at(WORD offset) const { return FarPtr<char>(MAKELP(seg, offset)); }
    std::string text(WORD offset) const {
        char out[16];
        win16::FarReadText(at(offset).value(), out, 15);
        return out;
    }
};

TEST_F(FarStrings, CopiesFitOrFaultWithoutWriting) {
    EXPECT_EQ(lstrcpy(at(0), "1234567"), at(0));
    EXPECT_EQ(lstrlen(at(0)), 7);
    EXPECT_THROW(lstrcpy(at(1), "1234567"), GeneralProtectionFault) << "the NUL would land past the end";
    EXPECT_EQ(text(0), "1234567") << "nothing written by the faulting copy";
    lstrcpy(at(0), "ab");
    lstrcat(at(0), "cde");
    EXPECT_EQ(text(0), "abcde");
    EXPECT_THROW(lstrcat(at(0), "xyz"), GeneralProtectionFault);
    EXPECT_EQ(text(0), "abcde");
    lstrcpyn(at(4), "longer than the room", 4);
    EXPECT_EQ(text(4), "lon");
    EXPECT_THROW(lstrcpyn(at(4), "long", 5), GeneralProtectionFault);
    EXPECT_THROW(lstrcpy(FarPtr<char>(MAKELP(ro, 0)), "x"), GeneralProtectionFault) << "read-only";
    EXPECT_THROW(lstrcpy(FarPtr<char>(), "x"), GeneralProtectionFault) << "null";
    // Far to host and far to far, overlapping in one segment.
    char host[16];
    lstrcpy(at(0), "abc");
    EXPECT_STREQ(lstrcpy(host, FarPtr<const char>(at(0))), "abc");
    lstrcpy(at(2), at(0));
    EXPECT_EQ(text(0), "ababc");
}

TEST_F(FarStrings, UnterminatedTextsFaultAtTheSegmentEnd) {
    std::memcpy(win16::FarResolve(at(0).value(), 8, win16::Access::Write), "ABCDEFGH", 8);
    char host[16];
    EXPECT_THROW(lstrlen(at(0)), GeneralProtectionFault);
    EXPECT_THROW(lstrcpy(host, at(0)), GeneralProtectionFault);
    EXPECT_THROW(lstrcmp(at(0), "ABCDEFGHI"), GeneralProtectionFault);
    EXPECT_EQ(lstrcmp(at(0), "ABCD"), 1) << "a difference before the end answers without faulting";
    lstrcpyn(host, at(0), 9); // eight characters are all it reads
    EXPECT_STREQ(host, "ABCDEFGH");
    EXPECT_THROW(lstrcpyn(host, at(0), 10), GeneralProtectionFault);
    EXPECT_THROW(AnsiLower(at(0)), GeneralProtectionFault);
    EXPECT_EQ(lstrlen(FarPtr<const char>()), 0);
}

TEST_F(FarStrings, CaseConversionInPlaceAndOnOneCharacter) {
    lstrcpy(at(0), "MiXeD");
    EXPECT_EQ(AnsiLower(at(0)), at(0));
    EXPECT_EQ(text(0), "mixed");
    EXPECT_EQ(lstrcmpi(at(0), "MIXED"), 0);
    // Selector 0: the character rides in the low byte.
    EXPECT_EQ(AnsiUpper(FarPtr<char>(SEGPTR{'q'})).value(), SEGPTR{'Q'});
    EXPECT_EQ(AnsiLower(FarPtr<char>(SEGPTR{0xC9})).value(), SEGPTR{0xE9});
    EXPECT_NO_THROW(AnsiUpper(FarPtr<char>(MAKELP(ro, 0)))) << "an empty text needs no writing";
    std::memcpy(win16::FarResolve(MAKELP(ro, 0), 2, win16::Access::Read), "a", 2);
    EXPECT_THROW(AnsiUpper(FarPtr<char>(MAKELP(ro, 0))), GeneralProtectionFault) << "read-only";
}

TEST_F(FarStrings, StepsStayInsideTheText) {
    lstrcpy(at(0), "ab");
    EXPECT_EQ(AnsiNext(FarPtr<const char>(at(0))), at(1));
    EXPECT_EQ(AnsiNext(FarPtr<const char>(at(2))), at(2));
    EXPECT_EQ(AnsiPrev(FarPtr<const char>(at(0)), FarPtr<const char>(at(2))), at(1));
    EXPECT_EQ(AnsiPrev(FarPtr<const char>(at(1)), FarPtr<const char>(at(1))), at(1));
}

} // namespace
