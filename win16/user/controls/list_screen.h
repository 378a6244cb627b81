// What each row of a text list box's client area shows on the screen, kept between paints so that a
// paint draws only the rows that differ from what is wanted and moves the rest with one bit copy: a log
// that drops its first line and adds one at the end scrolls by a row instead of drawing every row.
#pragma once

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
    // The brush's own colour and the text colours: a system colour may change under the same brush.
    COLORREF colors[5] = {};
    bool enabled = true;
    friend bool operator==(const RowLook&, const RowLook&) = default;
};

class ListScreen {
  public:
    // Nothing on the screen is known any more: the next paint draws every row.
    void forget() { rows_.clear(); }

    // The rows the screen holds for `look`, an unknown row as nullopt; all unknown for another look.
    std::vector<std::optional<ShownRow>> rows(const RowLook& look) const;
    void remember(const RowLook& look, std::vector<std::optional<ShownRow>> rows);
    // A row was drawn outside a paint, in the look the screen knows.
    void drew(std::size_t row, const ShownRow& shown) {
        if (row < rows_.size()) rows_[row] = shown;
    }

  private:
    RowLook look_;
    std::vector<std::optional<ShownRow>> rows_;
};

// How many rows the picture on the screen moves up (negative: down) so that the most rows of `wanted`
// are already there; 0 when no move keeps more than staying put.
INT BestShift(const std::vector<std::optional<ShownRow>>& screen, const std::vector<ShownRow>& wanted);

// The screen after a move up by `shift` rows: row r shows what row r + shift showed; rows the move
// brings in are unknown.
std::vector<std::optional<ShownRow>> Shifted(const std::vector<std::optional<ShownRow>>& screen, INT shift);

} // namespace win16::user::controls
