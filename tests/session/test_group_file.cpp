// PROGMAN's group files: what the reader takes from a file's text, what it refuses, and that what the
// writer gives reads back the same.
#include <string>

#include <gtest/gtest.h>

#include "samples/progman/grpfile.h"

namespace {

GROUP Read(const std::string& text, bool expected = true) {
    static GROUP group;
    EXPECT_EQ(ReadGroupText(text.data(), static_cast<UINT>(text.size()), &group) != FALSE, expected) << text;
    return group;
}

TEST(GroupFile, ReadsTheNameAndTheItemsInTheirNumbersOrder) {
    GROUP g = Read("; a comment\r\n[group]\r\n  name = Main  \r\n[Other]\r\nTitle1=not an item\r\n[ITEMS]\n"
                   "Command2=TICKER /fast\nTitle2=Ticker\nTitle1=Hello\nCommand1=HELLO\n"
                   "Command3=CONTROLS\n" // no title: its command is its title
                   "Title4=No command\n" // no command: no item
                   "Title0=x\nCommand0=x\nTitle41=x\nCommand41=x\nTitleX=x\nCommand123=x\n");
    EXPECT_STREQ(g.name, "Main");
    ASSERT_EQ(g.count, 3);
    EXPECT_STREQ(g.items[0].title, "Hello");
    EXPECT_STREQ(g.items[0].command, "HELLO");
    EXPECT_STREQ(g.items[1].title, "Ticker");
    EXPECT_STREQ(g.items[1].command, "TICKER /fast");
    EXPECT_STREQ(g.items[2].title, "CONTROLS");
}

TEST(GroupFile, BoundsEveryText) {
    const std::string longTitle(200, 't'), longCommand(200, 'c'), longLine(300, 'x');
    GROUP g = Read("[Group]\nName=" + std::string(100, 'n') + "\n[Items]\nTitle1=" + longTitle +
                   "\nCommand1=" + longCommand + "\nTitle2=" + longLine + "\nCommand2=kept\n");
    EXPECT_EQ(std::string(g.name), std::string(GROUP_NAME_MAX - 1, 'n'));
    ASSERT_EQ(g.count, 2);
    EXPECT_EQ(std::string(g.items[0].title), std::string(ITEM_TITLE_MAX - 1, 't'));
    EXPECT_EQ(std::string(g.items[0].command), std::string(ITEM_COMMAND_MAX - 1, 'c'));
    // A line longer than any a group file holds is passed over whole.
    EXPECT_STREQ(g.items[1].title, "kept");
}

TEST(GroupFile, ATextEndsWhereItsNextReadingWouldEndIt) {
    // Cut inside blanks, or ended by a NUL: written and read again, each stays as it was read.
    const std::string cut = std::string(ITEM_COMMAND_MAX - 3, 'c') + "      tail";
    GROUP g =
        Read("[Group]\nName=x\n[Items]\nCommand1=" + cut + "\nCommand2=a b " + std::string(1, '\0') + "c\n");
    ASSERT_EQ(g.count, 2);
    EXPECT_EQ(std::string(g.items[0].command), std::string(ITEM_COMMAND_MAX - 3, 'c'));
    EXPECT_STREQ(g.items[1].command, "a b");
    char text[GROUP_FILE_MAX];
    static GROUP back;
    UINT length = WriteGroupText(&g, text, sizeof text);
    ASSERT_TRUE(ReadGroupText(text, length, &back));
    EXPECT_STREQ(back.items[0].command, g.items[0].command);
    EXPECT_STREQ(back.items[1].command, g.items[1].command);
}

TEST(GroupFile, RefusesWhatIsNoGroupFile) {
    const char* const cases[] = {"", "Name=Main\n", "[Items]\nTitle1=a\nCommand1=b\n", "[Group\nName=x"};
    for (const char* text : cases) {
        GROUP g = Read(text, false);
        EXPECT_EQ(g.count, 0);
    }
    // Too long, whatever it holds.
    GROUP g = Read("[Group]\nName=Big\n" + std::string(GROUP_FILE_MAX, ' '), false);
    EXPECT_EQ(g.count, 0);
    EXPECT_STREQ(g.name, "");
}

TEST(GroupFile, WhatIsWrittenReadsBackTheSame) {
    static GROUP g, back;
    lstrcpy(g.name, "Samples");
    g.count = MAX_ITEMS;
    for (int i = 0; i < MAX_ITEMS; ++i) {
        wsprintf(g.items[i].title, "Item %d", i + 1);
        wsprintf(g.items[i].command, "PROG%d /x=%d", i, i);
    }
    // A line break typed into a text stays on its line.
    lstrcpy(g.items[3].title, "two\r\nlines");
    char text[GROUP_FILE_MAX];
    UINT length = WriteGroupText(&g, text, sizeof text);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::string(text, 32), "[Group]\r\nName=Samples\r\n[Items]\r\n");
    ASSERT_TRUE(ReadGroupText(text, length, &back));
    EXPECT_STREQ(back.name, "Samples");
    ASSERT_EQ(back.count, MAX_ITEMS);
    EXPECT_STREQ(back.items[3].title, "two  lines");
    EXPECT_STREQ(back.items[39].command, "PROG39 /x=39");
    // Too small a buffer writes nothing rather than half a group.
    EXPECT_EQ(WriteGroupText(&g, text, 100), 0u);
}

} // namespace
