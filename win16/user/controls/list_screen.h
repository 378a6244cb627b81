// What each row of a text list box's client area shows on the screen, kept between paints so that a
// paint draws only the rows that differ from what is wanted and moves the rest with one bit copy: a log
// that drops its first line and adds one at the end scrolls by a row instead of drawing every row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "win16/types.h"

namespace win16::user::controls {

struct ShownRow {
    uint32_t serial = 0; // the item's (ListItem::serial); 0 for a row with no item, only the background
    bool selected = false;
    bool focus = false;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

// What the rows were drawn with; a change of any of it makes every row unknown.
struct RowLook {
    INT width = 0;
    INT rowHeight = 0;
    INT rows = 0;
    HBRUSH background = 0;
    HFONT font = 0; // another font of the same height still draws every row otherwise
    // The brush's own colour and the text colours: a system colour may change under the same brush.
    COLORREF colors[5] = {};
    bool enabled = true;
    friend bool operator==(const RowLook&, const RowLook&) = default;
};

using ScreenRows = std::vector<std::optional<ShownRow>>;

// The rows of the client area from top to bottom, each in one of two spans: where a move takes rows
// to and the rest, which stays as it is.
struct RowSpan {
    INT first = 0;
    INT end = 0; // one past the last; first == end for none
    bool empty() const { return first >= end; }
};

// The screen after the rows of `to` moved up by `shift` rows: row r of `to` shows what row r + shift
// showed, or `unknown` when that lies outside the screen; the other rows stay as they were.
template <class Row> void Shift(std::vector<Row>& screen, INT shift, RowSpan to, const Row& unknown) {
    const INT n = static_cast<INT>(screen.size());
    to.first = std::max<INT>(to.first, 0);
    to.end = std::min(to.end, n);
    // In the order that reads each row before it is written over.
    for (INT k = 0; k < to.end - to.first; ++k) {
        const INT r = shift > 0 ? static_cast<INT>(to.first + k) : static_cast<INT>(to.end - 1 - k);
        const INT from = static_cast<INT>(r + shift);
        screen[r] = from >= 0 && from < n ? screen[from] : unknown;
    }
}

class ListScreen {
  public:
    // Nothing on the screen is known any more: the next paint draws every row.
    void forget() {
        rows_.clear();
        textEnds_.clear();
    }

    // The rows the screen holds, an unknown row as nullopt, for a paint in `look` to bring up to date in
    // place; all unknown when the screen was drawn in another look. The paint also fills `wanted()`
    // with what each row should show; both keep their room from paint to paint.
    ScreenRows& rowsFor(const RowLook& look);
    std::vector<ShownRow>& wanted() { return wanted_; }
    // Where each row's own drawing ends on the right (client x): past it the row shows its background
    // alone. The width for a selected or focused row, and where that is not known.
    std::vector<INT>& textEnds() { return textEnds_; }
    // The rows of `to` moved up by `shift` rows, with what they show and where their texts end.
    void shift(INT shift, RowSpan to) {
        Shift(rows_, shift, to, std::optional<ShownRow>());
        Shift(textEnds_, shift, to, look_.width);
    }
    // A row was drawn outside a paint, in the look the screen knows.
    void drew(std::size_t row, const ShownRow& shown, INT textEnd) {
        if (row >= rows_.size()) return;
        rows_[row] = shown;
        textEnds_[row] = textEnd;
    }

  private:
    RowLook look_;
    ScreenRows rows_;
    std::vector<INT> textEnds_; // beside rows_
    std::vector<ShownRow> wanted_;
};

// How many rows the picture on the screen moves up (negative: down) so that the most rows of `wanted`
// are already there; 0 when no move keeps more than staying put.
INT BestShift(const ScreenRows& screen, const std::vector<ShownRow>& wanted);

// The rows that a move up by `shift` rows leaves showing what `wanted` wants, first to last: only they
// need moving, the others are drawn anyway.
RowSpan KeptBy(const ScreenRows& screen, const std::vector<ShownRow>& wanted, INT shift);

} // namespace win16::user::controls
