#include "user/controls/list_model.h"

#include <algorithm>
#include <cctype>

namespace win16::user::controls {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

bool StartsNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

} // namespace

bool ListModel::roomFor(const std::string& text) const {
    return count() < kMaxItems && textBytes_ + static_cast<long>(text.size()) + 1 <= kMaxTextBytes;
}

void ListModel::insert(INT index, ListItem item) {
    item.serial = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1; // 0 stands for a row that shows no item
    textBytes_ += static_cast<long>(item.text.size()) + 1;
    items_.insert(items_.begin() + index, std::move(item));
    if (cur_ >= index) ++cur_;
    if (caret_ >= index && count() > 1) ++caret_;
}

void ListModel::erase(INT index) {
    textBytes_ -= static_cast<long>(at(index).text.size()) + 1;
    items_.erase(items_.begin() + index);
    if (cur_ == index)
        cur_ = -1;
    else if (cur_ > index)
        --cur_;
    if (caret_ > index || caret_ >= count()) caret_ = std::max<INT>(0, caret_ - 1);
}

void ListModel::clear() {
    items_.clear();
    textBytes_ = 0;
    cur_ = -1;
    caret_ = 0;
}

INT ListModel::sortedPlace(const std::string& text) const {
    auto it = std::upper_bound(items_.begin(), items_.end(), text,
                               [](const std::string& t, const ListItem& b) { return LessNoCase(t, b.text); });
    return static_cast<INT>(it - items_.begin());
}

INT ListModel::findText(INT start, const std::string& key, bool exact) const {
    const INT n = count();
    const INT first = valid(start) ? static_cast<INT>(start + 1) : 0;
    for (INT k = 0; k < n; ++k) {
        const INT i = static_cast<INT>((first + k) % n);
        const std::string& text = at(i).text;
        if ((!exact || text.size() == key.size()) && StartsNoCase(text, key)) return i;
    }
    return -1;
}

INT ListModel::findValue(INT start, DWORD value) const {
    const INT n = count();
    const INT first = valid(start) ? static_cast<INT>(start + 1) : 0;
    for (INT k = 0; k < n; ++k) {
        const INT i = static_cast<INT>((first + k) % n);
        if (at(i).data == value) return i;
    }
    return -1;
}

INT ListModel::nextStartingWith(INT from, char ch) const {
    const INT n = count();
    for (INT k = 1; k <= n; ++k) {
        const INT i = static_cast<INT>((from + k) % n);
        const std::string& t = at(i).text;
        if (!t.empty() && Lower(t[0]) == Lower(ch)) return i;
    }
    return -1;
}

bool ListModel::markRange(INT lo, INT hi, bool keep) {
    bool changed = false;
    for (INT i = 0; i < count(); ++i) {
        ListItem& item = items_[static_cast<std::size_t>(i)];
        const bool want = (i >= lo && i <= hi) || (keep && item.selected);
        changed = changed || want != item.selected;
        item.selected = want;
    }
    return changed;
}

void ListModel::markAll(bool selected) {
    for (ListItem& item : items_)
        item.selected = selected;
}

INT ListModel::markedCount() const {
    return static_cast<INT>(
        std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

} // namespace win16::user::controls
