// What a list box holds, apart from its window: the items (texts kept as copies, or 32-bit values, each
// with 32-bit item data and, for LBS_OWNERDRAWVARIABLE, its own height), the bytes of text they take, and
// the selection: one current item, or a mark on each item of a multiple-selection list, with the caret
// and the anchor a Shift range starts from. The indices follow their items as others come and go.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "win16/types.h"

namespace win16::user::controls {

struct ListItem {
    std::string text;
    DWORD data = 0;
    INT height = 0; // LBS_OWNERDRAWVARIABLE only
    bool selected = false;
    uint32_t serial = 0; // unique in its list while it stays: what a row on the screen shows
};

class ListModel {
  public:
    // Bounds that answer LB_ERRSPACE: the number of items and the bytes of text kept for them.
    static constexpr long kMaxItems = 0x7FFF;
    static constexpr long kMaxTextBytes = 0xFFF0;

    INT count() const { return static_cast<INT>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool valid(INT index) const { return index >= 0 && index < count(); }
    const ListItem& at(INT index) const { return items_[static_cast<std::size_t>(index)]; }
    long textBytes() const { return textBytes_; }

    // One more item with this text stays within the bounds.
    bool roomFor(const std::string& text) const;
    // index in [0, count()]. The current item and the caret stay on their items.
    void insert(INT index, ListItem item);
    // The current item, when it goes, leaves none; the caret moves to the item before.
    void erase(INT index);
    void clear();
    void setData(INT index, DWORD data) { items_[static_cast<std::size_t>(index)].data = data; }
    void setHeight(INT index, INT height) { items_[static_cast<std::size_t>(index)].height = height; }

    // Where a text goes in a list sorted without regard to case: after the items equal to it.
    INT sortedPlace(const std::string& text) const;
    // The first item from the one after `start` round to `start` itself (-1 or out of range: from the
    // first) whose text starts with key, or is key when exact (case aside); -1 for none.
    INT findText(INT start, const std::string& key, bool exact) const;
    INT findValue(INT start, DWORD value) const;
    // The next item after `from`, round the list, whose text starts with ch (case aside); -1 for none.
    INT nextStartingWith(INT from, char ch) const;

    // ---- selection
    INT cur() const { return cur_; }
    void setCur(INT index) { cur_ = valid(index) ? index : -1; }
    INT caret() const { return caret_; }
    void setCaret(INT index) { caret_ = index; }
    INT anchor() const { return anchor_; }
    void setAnchor(INT index) { anchor_ = index; }

    // Whether the item shows selected: its mark in a multiple-selection list, else being the current one.
    bool shownSelected(INT index, bool multiple) const {
        return multiple ? at(index).selected : index == cur_;
    }
    void mark(INT index, bool selected) { items_[static_cast<std::size_t>(index)].selected = selected; }
    // Marks lo..hi (clamped to the items), and with keep the marks already there; true when a mark changed.
    bool markRange(INT lo, INT hi, bool keep);
    void markAll(bool selected);
    INT markedCount() const;

  private:
    std::deque<ListItem> items_; // a log drops its first item as often as it adds one at the end
    long textBytes_ = 0;
    INT cur_ = -1;
    INT caret_ = 0;
    INT anchor_ = 0;
    uint32_t nextSerial_ = 1;
};

} // namespace win16::user::controls
