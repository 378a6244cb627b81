#include "commdlg/typed_name.h"

#include <filesystem>
#include <system_error>

#include "commdlg/letter_case.h"

namespace win16::commdlg {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool EndsWithSeparator(std::string_view text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/' || text.back() == ':');
}

// DOS refuses these in a name even where the path reader would let them through in a pattern.
bool IsGoodPattern(std::string_view pattern) {
    for (char c : pattern)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("<>|\"\\/:").find(c) != std::string_view::npos)
            return false;
    return true;
}

} // namespace

std::string TypedName::path() const {
    std::string text = directory.text();
    if (text.back() != '\\') text += '\\';
    return text + Upper(name);
}

TypedName InterpretTypedName(std::string_view typed, const kernel::DosPath& current,
                             const kernel::DriveTable& drives, std::string_view defaultExtension) {
    TypedName out;
    std::string_view text = Trim(typed);
    if (text.empty()) return out;
    if (text.size() > kernel::kMaxDosPath) {
        out.kind = TypedKind::BadName;
        return out;
    }

    if (HasWildcard(text)) {
        std::size_t cut = text.find_last_of("\\/:");
        std::string_view directory =
            cut == std::string_view::npos ? std::string_view() : text.substr(0, cut + 1);
        std::string_view pattern = cut == std::string_view::npos ? text : text.substr(cut + 1);
        if (pattern.empty() || !IsGoodPattern(pattern)) {
            out.kind = TypedKind::BadName;
            return out;
        }
        out.directory = current;
        if (!directory.empty()) {
            auto where = kernel::ParseDosPath(directory, current);
            if (!where || !drives.isDirectory(*where)) {
                out.kind = TypedKind::BadPath;
                return out;
            }
            out.directory = *where;
        }
        out.kind = TypedKind::Pattern;
        out.name = std::string(pattern);
        return out;
    }

    auto path = kernel::ParseDosPath(text, current);
    if (!path) {
        out.kind = TypedKind::BadName;
        return out;
    }
    if (drives.isDirectory(*path)) {
        out.kind = TypedKind::Directory;
        out.directory = *path;
        return out;
    }
    // "C:\NOWHERE\" or "Q:" meant a directory that is not there.
    if (EndsWithSeparator(text) || path->isRoot()) {
        out.kind = TypedKind::BadPath;
        return out;
    }
    out.kind = TypedKind::File;
    out.name = path->parts.back();
    path->parts.pop_back();
    out.directory = *path;
    out.directoryExists = drives.isDirectory(out.directory);
    // An extension that is no plain name part is not added: it could only make another path.
    if (!defaultExtension.empty() && out.name.find('.') == std::string::npos &&
        IsGoodPattern(defaultExtension) && !HasWildcard(defaultExtension)) {
        out.name += '.';
        out.name += defaultExtension;
    }
    if (out.path().size() > kernel::kMaxDosPath) out.kind = TypedKind::BadName;
    return out;
}

bool FileExists(const kernel::DosPath& path, const kernel::DriveTable& drives) {
    auto host = drives.hostPath(path);
    std::error_code error;
    return host && std::filesystem::is_regular_file(*host, error);
}

} // namespace win16::commdlg
