// DOS path names taken apart: a drive letter and the directory components below the drive's root.
// `.` and `..` are folded as the path is read; `..` at the root stays at the root, so a path never names
// anything above its drive. Long component names are allowed (8.3 is not enforced).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::kernel {

// Longest DOS path text accepted, as the 128-byte OFSTRUCT field holds it with its NUL.
inline constexpr std::size_t kMaxDosPath = 127;

struct DosPath {
    char drive = 'C';               // upper-case letter
    std::vector<std::string> parts; // below the root, in the case they were written

    // "C:\DIR\FILE.TXT": the fully qualified, upper-case DOS form.
    std::string text() const;
    bool isRoot() const { return parts.empty(); }
    friend bool operator==(const DosPath&, const DosPath&) = default;
};

// Reads `path` (either slash, any case, optional "X:" drive) against the current drive and directory.
// A relative path continues from `current` when it names the same drive, otherwise from that drive's
// root. Answers nothing for an empty path, a bad drive letter, a character DOS never allows in a name,
// or a result longer than kMaxDosPath.
std::optional<DosPath> ParseDosPath(std::string_view path, const DosPath& current);

} // namespace win16::kernel
