#include "kernel/profile_text.h"

#include "kernel/ansi_charset.h"
#include "kernel/blank_text.h"

namespace win16::kernel {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ansiUpper(a[i]) != ansiUpper(b[i])) return false;
    return true;
}

// The section a "[name]" line opens; nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = TrimBlanks(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimBlanks(trimmed.substr(0, eq)), TrimBlanks(trimmed.substr(eq + 1))};
}

std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

ProfileText::ProfileText(std::string_view bytes) {
    bytes = bytes.substr(0, kMaxBytes);
    std::size_t end = bytes.find_first_of(std::string_view("\x1A\0", 2));
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    while (!bytes.empty()) {
        std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        if (lf == std::string_view::npos) break;
        bytes.remove_prefix(lf + 1);
    }
}

std::optional<ProfileText::Range> ProfileText::find(std::string_view section) const {
    section = TrimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionOf(lines_[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionOf(lines_[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::findKey(const Range& range, std::string_view key) const {
    key = TrimBlanks(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto k = KeyOf(lines_[i]);
        if (k && SameName(k->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const {
    auto range = find(section);
    if (!range) return std::nullopt;
    auto line = findKey(*range, key);
    if (!line) return std::nullopt;
    return Unquoted(KeyOf(lines_[*line])->value);
}

std::vector<std::string> ProfileText::keys(std::string_view section) const {
    std::vector<std::string> names;
    auto range = find(section);
    if (!range) return names;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (auto k = KeyOf(lines_[i]); k && !k->key.empty()) names.emplace_back(k->key);
    return names;
}

bool ProfileText::hasSection(std::string_view section) const {
    return find(section).has_value();
}

void ProfileText::set(std::string_view section, std::string_view key, std::string_view value) {
    auto range = find(section);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::size_t at = range ? findKey(*range, key).value_or(kNone) : kNone;
    // A key already there keeps the spelling the file gives it.
    std::string line = std::string(at != kNone ? KeyOf(lines_[at])->key : TrimBlanks(key)) + "=" +
                       std::string(TrimBlanks(value));
    if (!range) {
        if (!lines_.empty() && !TrimBlanks(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(TrimBlanks(section)) + "]");
        lines_.push_back(std::move(line));
        return;
    }
    if (at != kNone) {
        lines_[at] = std::move(line);
        return;
    }
    // After the section's last line that is not blank, so the blank line before the next section stays.
    std::size_t end = range->end;
    while (end > range->header + 1 && TrimBlanks(lines_[end - 1]).empty())
        --end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(line));
}

bool ProfileText::removeKey(std::string_view section, std::string_view key) {
    auto range = find(section);
    if (!range) return false;
    auto at = findKey(*range, key);
    if (!at) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

bool ProfileText::removeSection(std::string_view section) {
    auto range = find(section);
    if (!range) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

std::string ProfileText::text() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace win16::kernel
