#include "user/controls/directory_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "kernel/kernel.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Glob matching with one step of backtracking per star: linear in practice, never recursive.
bool Glob(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool MatchesDosWildcard(std::string_view pattern, std::string_view name) {
    std::string p = Upper(pattern), n = Upper(name);
    // "NAME.*" and "*.*" also take names with no extension at all, as DOS does.
    if (n.find('.') == std::string::npos && p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0)
        return Glob(std::string_view(p).substr(0, p.size() - 2), n);
    return Glob(p, n);
}

std::optional<std::vector<std::string>> ListDirectory(std::string_view wildcards, UINT attributes,
                                                      HTASK task) {
    if (wildcards.size() > kMaxFileSpec) return std::nullopt;
    std::string text(wildcards.empty() ? "*.*" : wildcards);
    std::size_t cut = text.find_last_of("\\/:");
    std::string directory = cut == std::string::npos ? "." : text.substr(0, cut + 1);
    std::string pattern = cut == std::string::npos ? text : text.substr(cut + 1);
    if (pattern.empty()) pattern = "*.*";
    if (directory.size() > 1 && (directory.back() == '\\' || directory.back() == '/') &&
        directory[directory.size() - 2] != ':')
        directory.pop_back();

    auto& drives = kernel::Kernel::current().dosFiles().drives();
    auto dos = drives.resolve(task, directory);
    if (!dos || !drives.isDirectory(*dos)) return std::nullopt;
    auto host = drives.hostPath(*dos);
    if (!host) return std::nullopt;

    std::vector<std::string> files, directories;
    bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(*host, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.size() > 255) continue;
        bool hidden = name[0] == '.';
        if (hidden && !(attributes & DDL_HIDDEN)) continue;
        std::error_code kind;
        if (it->is_directory(kind)) {
            if (attributes & DDL_DIRECTORY) directories.push_back("[" + Upper(name) + "]");
            continue;
        }
        if (!MatchesDosWildcard(pattern, name)) continue;
        auto perms = it->status(kind).permissions();
        bool readOnly = (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
        bool wanted = exclusive
                          ? ((attributes & DDL_READONLY) && readOnly) || ((attributes & DDL_HIDDEN) && hidden)
                          : (!readOnly || (attributes & DDL_READONLY));
        if (wanted) files.push_back(Upper(name));
    }
    std::sort(files.begin(), files.end());
    std::sort(directories.begin(), directories.end());
    // A directory other than a drive's root has its parent.
    if ((attributes & DDL_DIRECTORY) && !dos->isRoot()) directories.insert(directories.begin(), "[..]");
    std::vector<std::string> out = std::move(files);
    out.insert(out.end(), directories.begin(), directories.end());
    if (attributes & DDL_DRIVES)
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            if (drives.isMapped(letter))
                out.push_back(std::string("[-") + static_cast<char>(letter + 'a' - 'A') + "-]");
    return out;
}

} // namespace win16::user::controls
