// What an edit control holds, apart from its window: the text, the selection (an anchor and the caret),
// the limit on what typing may add, the modified flag and one step of undo. Lines of a multi-line text
// break at CR LF (or a lone LF) and, when wrapping, at the last blank that fits.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win16::user::controls {

class EditText {
  public:
    // The most any edit control holds: what a 16-bit count can say.
    static constexpr std::size_t kMaxText = 0x7FFE;

    const std::string& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    std::size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selected() const { return text_.substr(selStart(), selEnd() - selStart()); }

    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit) { limit_ = limit == 0 || limit > kMaxText ? kMaxText : limit; }

    // Both ends clamped to the text, never inside a CR LF pair.
    void select(std::size_t anchor, std::size_t caret);
    // Replaces everything; undo is forgotten, the selection collapses at 0.
    void setText(std::string_view text);

    struct Edit {
        bool changed = false;   // something was inserted or deleted
        bool truncated = false; // the limit cut the insertion
    };
    // Replaces the selection; the part beyond the limit is dropped. undoable: the user's own edits are.
    Edit replaceSelection(std::string_view insert, bool undoable = true);
    // Backspace and Delete: the selection, else the character before (or after) the caret.
    Edit erase(bool forward);

    bool modified = false;
    bool canUndo() const { return undoValid_; }
    // Swaps the text with the saved one, so a second undo redoes.
    bool undo();
    void emptyUndo() { undoValid_ = false; }

    // Word boundaries for Ctrl+arrows and double clicks.
    std::size_t wordStart(std::size_t at) const;
    std::size_t wordEnd(std::size_t at) const;
    // A valid caret position next to `at`, stepping over CR LF as one.
    std::size_t prev(std::size_t at) const;
    std::size_t next(std::size_t at) const;

  private:
    void remember();
    std::size_t clampPos(std::size_t at) const;

    std::string text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::size_t limit_ = kMaxText;
    std::string undoText_;
    std::size_t undoAnchor_ = 0, undoCaret_ = 0;
    bool undoValid_ = false;
};

struct LineSpan {
    std::size_t start = 0;  // first character
    std::size_t length = 0; // characters shown, without the break
    std::size_t next = 0;   // where the next line starts
};

// Per-character widths of the font (tabs expand to the next multiple of tabWidth).
struct CharWidths {
    std::array<int, 256> width{};
    int tabWidth = 64;
    int of(char c) const { return width[static_cast<unsigned char>(c)]; }
    // Pixels from the start of text[start..start+count), tabs included.
    int extent(std::string_view text, std::size_t start, std::size_t count) const;
    // The character offset in [0, count] nearest to x pixels into the run.
    std::size_t hit(std::string_view text, std::size_t start, std::size_t count, int x) const;
};

// Lines of text; wrapWidth <= 0: no wrapping. Always at least one line.
std::vector<LineSpan> LayoutLines(std::string_view text, const CharWidths& widths, int wrapWidth);
// The line that holds character `at` (a position at a soft break belongs to the next line).
std::size_t LineOf(const std::vector<LineSpan>& lines, std::size_t at);

} // namespace win16::user::controls
