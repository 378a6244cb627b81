#include "user/controls/edit_text.h"

#include <algorithm>
#include <cctype>

namespace win16::user::controls {

std::size_t EditText::clampPos(std::size_t at) const {
    at = std::min(at, text_.size());
    if (at > 0 && at < text_.size() && text_[at - 1] == '\r' && text_[at] == '\n') --at;
    return at;
}

void EditText::select(std::size_t anchor, std::size_t caret) {
    anchor_ = clampPos(anchor);
    caret_ = clampPos(caret);
}

void EditText::setText(std::string_view text) {
    text_.assign(text.substr(0, std::min(text.size(), kMaxText)));
    anchor_ = caret_ = 0;
    undoValid_ = false;
    modified = false;
}

void EditText::remember() {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    undoValid_ = true;
}

EditText::Edit EditText::replaceSelection(std::string_view insert, bool undoable) {
    Edit result;
    std::size_t start = selStart(), end = selEnd();
    std::size_t room = limit_ > text_.size() - (end - start) ? limit_ - (text_.size() - (end - start)) : 0;
    if (insert.size() > room) {
        result.truncated = true;
        insert = insert.substr(0, room);
        // Never keep half of a CR LF.
        if (!insert.empty() && insert.back() == '\r') insert.remove_suffix(1);
    }
    if (insert.empty() && start == end) return result;
    if (undoable) remember();
    text_.replace(start, end - start, insert);
    anchor_ = caret_ = start + insert.size();
    result.changed = true;
    modified = true;
    return result;
}

EditText::Edit EditText::erase(bool forward) {
    if (!hasSelection()) {
        if (forward ? caret_ >= text_.size() : caret_ == 0) return {};
        anchor_ = caret_;
        caret_ = forward ? next(caret_) : prev(caret_);
    }
    return replaceSelection({}, true);
}

bool EditText::undo() {
    if (!undoValid_) return false;
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    modified = true;
    return true;
}

std::size_t EditText::prev(std::size_t at) const {
    if (at == 0) return 0;
    at = std::min(at, text_.size());
    if (at >= 2 && text_[at - 1] == '\n' && text_[at - 2] == '\r') return at - 2;
    return at - 1;
}

std::size_t EditText::next(std::size_t at) const {
    if (at >= text_.size()) return text_.size();
    if (text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') return at + 2;
    return at + 1;
}

namespace {
bool IsWordChar(char c) {
    return !std::isspace(static_cast<unsigned char>(c));
}
} // namespace

std::size_t EditText::wordStart(std::size_t at) const {
    at = std::min(at, text_.size());
    while (at > 0 && !IsWordChar(text_[at - 1]))
        --at;
    while (at > 0 && IsWordChar(text_[at - 1]))
        --at;
    return at;
}

std::size_t EditText::wordEnd(std::size_t at) const {
    at = std::min(at, text_.size());
    while (at < text_.size() && IsWordChar(text_[at]))
        ++at;
    while (at < text_.size() && !IsWordChar(text_[at]) && text_[at] != '\r' && text_[at] != '\n')
        ++at;
    return at;
}

int CharWidths::extent(std::string_view text, std::size_t start, std::size_t count) const {
    int x = 0;
    for (std::size_t i = start; i < start + count && i < text.size(); ++i) {
        if (text[i] == '\t')
            x = (x / std::max(1, tabWidth) + 1) * std::max(1, tabWidth);
        else
            x += of(text[i]);
    }
    return x;
}

std::size_t CharWidths::hit(std::string_view text, std::size_t start, std::size_t count, int x) const {
    int at = 0;
    for (std::size_t i = 0; i < count && start + i < text.size(); ++i) {
        int w = extent(text, start, i + 1) - at;
        if (x < at + w / 2) return i;
        at += w;
    }
    return count;
}

std::vector<LineSpan> LayoutLines(std::string_view text, const CharWidths& widths, int wrapWidth) {
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t hard = text.find('\n', start);
        std::size_t end = hard == std::string_view::npos ? text.size() : hard;
        std::size_t shown = end;
        if (shown > start && text[shown - 1] == '\r') --shown;
        std::size_t next = hard == std::string_view::npos ? text.size() : hard + 1;
        if (wrapWidth > 0 && shown > start) {
            // The longest run that fits, broken after its last blank when it has one.
            std::size_t fit = start;
            int x = 0;
            while (fit < shown) {
                int step = text[fit] == '\t'
                               ? (x / std::max(1, widths.tabWidth) + 1) * std::max(1, widths.tabWidth) - x
                               : widths.of(text[fit]);
                if (x + step > wrapWidth) break;
                x += step;
                ++fit;
            }
            if (fit < shown) {
                if (fit == start) fit = start + 1;
                std::size_t cut = fit;
                if (text[fit] == ' ') {
                    cut = fit + 1;
                } else {
                    std::size_t blank = text.rfind(' ', fit - 1);
                    if (blank != std::string_view::npos && blank >= start) cut = blank + 1;
                }
                lines.push_back(LineSpan{start, cut - start, cut});
                start = cut;
                continue;
            }
        }
        lines.push_back(LineSpan{start, shown - start, next});
        if (hard == std::string_view::npos) break;
        start = next;
    }
    return lines;
}

std::size_t LineOf(const std::vector<LineSpan>& lines, std::size_t at) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (at < lines[i + 1].start) return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

} // namespace win16::user::controls
