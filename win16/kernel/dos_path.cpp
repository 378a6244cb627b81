#include "kernel/dos_path.h"

#include <cctype>

namespace win16::kernel {

namespace {

bool IsSlash(char c) {
    return c == '\\' || c == '/';
}

// Characters DOS rejects inside a file name; ':' is only ever the drive separator.
bool IsBadNameChar(unsigned char c) {
    return c < 0x20 || std::string_view("<>|\"*?:").find(c) != std::string_view::npos;
}

} // namespace

std::string DosPath::text() const {
    std::string out{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '\\';
        for (char c : parts[i])
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<DosPath> ParseDosPath(std::string_view path, const DosPath& current) {
    if (path.empty() || path.size() > 4 * kMaxDosPath) return std::nullopt;
    DosPath result = current;
    if (path.size() >= 2 && path[1] == ':') {
        unsigned char letter = static_cast<unsigned char>(path[0]);
        if (!std::isalpha(letter)) return std::nullopt;
        char drive = static_cast<char>(std::toupper(letter));
        if (drive != current.drive) result = DosPath{drive, {}};
        path.remove_prefix(2);
    }
    if (!path.empty() && IsSlash(path.front())) result.parts.clear();

    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSlash(path[end]))
            ++end;
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!result.parts.empty()) result.parts.pop_back();
            continue;
        }
        for (char c : part)
            if (IsBadNameChar(static_cast<unsigned char>(c))) return std::nullopt;
        result.parts.emplace_back(part);
    }
    if (result.text().size() > kMaxDosPath) return std::nullopt;
    return result;
}

} // namespace win16::kernel
