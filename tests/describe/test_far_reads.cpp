// Reading what lParam points to: whole records or nothing, texts bounded by their segment and by the
// size the application gave, and the markers for pointers that cannot be read.
#include <string>

#include "describe_fixture.h"
#include "far_reads.h"

namespace {

class FarReadTest : public FarMemoryTest {};

TEST_F(FarReadTest, Texts) {
    SEGPTR hello = PlaceText("Hello");
    SEGPTR buffer = PlaceUnterminated("ABCDEFGH");
    struct {
        SEGPTR address;
        UINT maxBytes;
        int size;
        const char* text;
    } cases[] = {
        {hello, 0xFFFF, 80, "Hello"},
        {hello + 3, 0xFFFF, 80, "lo"},
        {hello, 3, 80, "Hel"},                    // never more than the application's buffer
        {hello, 0, 80, ""},                       // a buffer of no size holds nothing
        {hello, 0xFFFF, 4, "Hel"},                // cut to the destination
        {buffer, 0xFFFF, 80, "ABCDEFGH"},         // no NUL: up to the segment's end
        {buffer + 8, 0xFFFF, 80, "(unreadable)"}, // at the very end nothing is left to read
        {0, 0xFFFF, 80, "(null)"},
        {kNowhere, 0xFFFF, 80, "(unreadable)"},
        {MAKELP(0, 0xC001), 0xFFFF, 80, "(unreadable)"}, // not a class name: an atom is no text
    };
    for (const auto& c : cases) {
        char text[96];
        std::memset(text, 'Z', sizeof text);
        ReadFarText(c.address, text, c.size, c.maxBytes);
        EXPECT_STREQ(text, c.text) << std::hex << c.address << " " << std::dec << c.maxBytes;
        EXPECT_EQ(text[c.size], 'Z'); // nothing past the destination
    }
}

TEST_F(FarReadTest, ClassNames) {
    char text[80];
    ReadFarClassName(MAKELP(0, 32770), text, sizeof text);
    EXPECT_STREQ(text, "#32770");
    ReadFarClassName(MAKELP(0, 0xC123), text, sizeof text);
    EXPECT_STREQ(text, "#49443");
    ReadFarClassName(PlaceText("Edit"), text, sizeof text);
    EXPECT_STREQ(text, "Edit");
    ReadFarClassName(0, text, sizeof text);
    EXPECT_STREQ(text, "(null)");
}

TEST_F(FarReadTest, RecordsWholeOrNot) {
    RECT r{1, 2, 3, 4};
    SEGPTR whole = PlaceRecord(r);
    RECT got{};
    EXPECT_TRUE(ReadFarRecord(whole, &got));
    EXPECT_EQ(got.bottom, 4);
    for (SEGPTR bad : {SEGPTR(0), kNowhere, whole + 1, PlaceShort(r, sizeof r - 1), MAKELP(0, 0x20)}) {
        RECT untouched{9, 9, 9, 9};
        EXPECT_FALSE(ReadFarRecord(bad, &untouched)) << std::hex << bad;
        EXPECT_EQ(untouched.left, 9);
    }
    char detail[DETAIL_SIZE];
    WriteUnreadableRecord(detail, -5);
    EXPECT_STREQ(detail, "(unreadable) lParam = -5");
}

} // namespace
