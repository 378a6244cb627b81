// The text of one initialization file (WIN.INI or a private .INI), read and edited line by line so
// that what a program does not touch (comments, blank lines, odd lines) is written back as it was.
// Sections ("[name]") and keys ("key=value") match in any letter case, blanks around names and values
// do not count, the first of two equal sections or keys is the one that answers, and a line that starts
// with ';' is a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::kernel {

class ProfileText {
  public:
    // Windows keeps an initialization file within one segment; a longer one is read only this far.
    static constexpr std::size_t kMaxBytes = 0xFFFF;

    ProfileText() = default;
    // Lines end at LF (a CR before it is dropped); a Ctrl+Z or a NUL ends the text, as DOS editors
    // leave it. Only the first kMaxBytes bytes are read.
    explicit ProfileText(std::string_view bytes);

    // The value of the key, without blanks around it and without one pair of matching quotes.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The section's keys in file order, each as the file spells it; empty when there is no such section.
    std::vector<std::string> keys(std::string_view section) const;
    bool hasSection(std::string_view section) const;

    // Changes the key's line in place, or adds it at the end of its section, or adds the section at the
    // end of the text.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // False when there was nothing to remove.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    // Lines joined with CR LF, each ended by one.
    std::string text() const;

  private:
    struct Range {
        std::size_t header; // the "[section]" line
        std::size_t end;    // the next section's header, or the number of lines
    };
    std::optional<Range> find(std::string_view section) const;
    std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;

    std::vector<std::string> lines_;
};

} // namespace win16::kernel
