// The edit control's text without a window: selection bounds, CR LF kept whole, the limit, one step of
// undo that swaps, word steps, and the line layout with word wrap.
#include <gtest/gtest.h>

#include "user/controls/edit_text.h"

using win16::user::controls::CharWidths;
using win16::user::controls::EditText;
using win16::user::controls::LayoutLines;
using win16::user::controls::LineOf;

namespace {

EditText With(const std::string& text, std::size_t anchor, std::size_t caret) {
    EditText t;
    t.setText(text);
    t.select(anchor, caret);
    return t;
}

TEST(EditText, EditsAroundTheSelection) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t anchor, caret;
        enum Op { Insert, Backspace, Delete } op;
        std::string insert;
        std::string expected;
        std::size_t caretAfter;
    };
    const Case cases[] = {
        {"insert at caret", "abc", 1, 1, Case::Insert, "XY", "aXYbc", 3},
        {"replace selection", "abcdef", 4, 1, Case::Insert, "-", "a-ef", 2},
        {"backspace", "abc", 2, 2, Case::Backspace, "", "ac", 1},
        {"backspace at start", "abc", 0, 0, Case::Backspace, "", "abc", 0},
        {"delete at end", "abc", 3, 3, Case::Delete, "", "abc", 3},
        {"backspace takes CR LF whole", "ab\r\ncd", 4, 4, Case::Backspace, "", "abcd", 2},
        {"delete takes CR LF whole", "ab\r\ncd", 2, 2, Case::Delete, "", "abcd", 2},
        {"delete removes a selection", "abcdef", 1, 5, Case::Delete, "", "af", 1},
    };
    for (const Case& c : cases) {
        EditText t = With(c.text, c.anchor, c.caret);
        if (c.op == Case::Insert)
            t.replaceSelection(c.insert);
        else
            t.erase(c.op == Case::Delete);
        EXPECT_EQ(t.text(), c.expected) << c.name;
        EXPECT_EQ(t.caret(), c.caretAfter) << c.name;
        EXPECT_FALSE(t.hasSelection()) << c.name;
    }
}

TEST(EditText, SelectionNeverSplitsCrLf) {
    EditText t = With("ab\r\ncd", 3, 3);
    EXPECT_EQ(t.caret(), 2u);
    t.select(0, 99);
    EXPECT_EQ(t.selEnd(), 6u);
    EXPECT_EQ(t.next(2), 4u);
    EXPECT_EQ(t.prev(4), 2u);
}

TEST(EditText, LimitCutsInsertionsAndSaysSo) {
    EditText t;
    t.setLimit(5);
    auto e = t.replaceSelection("abcdefg");
    EXPECT_TRUE(e.changed);
    EXPECT_TRUE(e.truncated);
    EXPECT_EQ(t.text(), "abcde");
    e = t.replaceSelection("x");
    EXPECT_FALSE(e.changed);
    EXPECT_TRUE(e.truncated);
    // A cut never leaves half of a line break behind.
    EditText u;
    u.setLimit(3);
    u.replaceSelection("ab\r\n");
    EXPECT_EQ(u.text(), "ab");
    // Replacing a selection frees its room first.
    t.select(0, 5);
    EXPECT_FALSE(t.replaceSelection("12345").truncated);
    // 0 means as much as a control holds.
    t.setLimit(0);
    EXPECT_EQ(t.limit(), EditText::kMaxText);
}

TEST(EditText, UndoSwapsWithTheLastEdit) {
    EditText t = With("hello", 5, 5);
    EXPECT_FALSE(t.canUndo());
    t.replaceSelection(" world");
    ASSERT_TRUE(t.canUndo());
    EXPECT_TRUE(t.undo());
    EXPECT_EQ(t.text(), "hello");
    EXPECT_TRUE(t.undo()); // a second undo puts it back
    EXPECT_EQ(t.text(), "hello world");
    t.emptyUndo();
    EXPECT_FALSE(t.undo());
    t.setText("new");
    EXPECT_FALSE(t.canUndo());
    EXPECT_FALSE(t.modified);
}

TEST(EditText, WordSteps) {
    EditText t = With("one  two three", 0, 0);
    EXPECT_EQ(t.wordEnd(0), 5u);
    EXPECT_EQ(t.wordEnd(5), 9u);
    EXPECT_EQ(t.wordStart(9), 5u);
    EXPECT_EQ(t.wordStart(7), 5u);
    EXPECT_EQ(t.wordStart(0), 0u);
}

CharWidths OnePixel() {
    CharWidths w;
    w.width.fill(1);
    w.tabWidth = 4;
    return w;
}

TEST(EditText, LinesBreakAtLineEndsAndWrapAtBlanks) {
    struct Case {
        std::string text;
        int wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 0, {""}},
        {"one\r\ntwo\nthree", 0, {"one", "two", "three"}},
        {"ends with a break\r\n", 0, {"ends with a break", ""}},
        {"the quick brown fox", 10, {"the quick ", "brown fox"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}}, // no blank: cut where it is full
        {"ab\tc", 5, {"ab\tc"}},                       // the tab reaches 4, c fits at 5
        {"ab\tcd", 5, {"ab\tc", "d"}},
    };
    for (const Case& c : cases) {
        auto lines = LayoutLines(c.text, OnePixel(), c.wrap);
        std::vector<std::string> got;
        for (const auto& l : lines)
            got.push_back(c.text.substr(l.start, l.length));
        // A trailing blank that made the wrap stays with its line.
        EXPECT_EQ(got, c.lines) << c.text;
    }
    auto lines = LayoutLines("one\r\ntwo", OnePixel(), 0);
    EXPECT_EQ(LineOf(lines, 3), 0u);
    EXPECT_EQ(LineOf(lines, 5), 1u);
}

TEST(EditText, LongUnbrokenLineWrapsInLinearTime) {
    std::string text(EditText::kMaxText, 'x');
    auto lines = LayoutLines(text, OnePixel(), 100);
    EXPECT_EQ(lines.size(), (text.size() + 99) / 100);
}

} // namespace
