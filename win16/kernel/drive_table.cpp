#include "kernel/drive_table.h"

#include <cctype>
#include <system_error>

namespace win16::kernel {

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of `dir` whose name equals `name` in any case: the exact name first (no directory scan).
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameNameIgnoringCase(entry, name)) return it->path();
    }
    return std::nullopt;
}

} // namespace

DriveTable::DriveTable() {
    std::error_code ec;
    fs::path start = fs::current_path(ec);
    if (!ec) roots_[2] = start;
}

std::optional<std::size_t> DriveTable::indexOf(char letter) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
    if (c < 'A' || c > 'Z') return std::nullopt;
    return c - 'A';
}

bool DriveTable::map(char letter, const fs::path& hostDirectory) {
    auto index = indexOf(letter);
    std::error_code ec;
    if (!index || !fs::is_directory(hostDirectory, ec)) return false;
    fs::path absolute = fs::absolute(hostDirectory, ec);
    if (ec) return false;
    roots_[*index] = absolute.lexically_normal();
    return true;
}

void DriveTable::unmap(char letter) {
    if (auto index = indexOf(letter)) roots_[*index].reset();
}

bool DriveTable::isMapped(char letter) const {
    auto index = indexOf(letter);
    return index && roots_[*index].has_value();
}

const DosPath& DriveTable::current(HTASK task) const {
    auto it = current_.find(task);
    return it != current_.end() ? it->second : systemCurrent_;
}

bool DriveTable::setCurrent(HTASK task, std::string_view dosPath) {
    auto path = resolve(task, dosPath);
    if (!path || !isDirectory(*path)) return false;
    if (task == 0)
        systemCurrent_ = *path;
    else
        current_[task] = *path;
    return true;
}

void DriveTable::releaseTask(HTASK task) {
    current_.erase(task);
}

std::optional<DosPath> DriveTable::resolve(HTASK task, std::string_view dosPath) const {
    auto path = ParseDosPath(dosPath, current(task));
    if (!path || !isMapped(path->drive)) return std::nullopt;
    return path;
}

std::optional<fs::path> DriveTable::hostPath(const DosPath& path) const {
    auto index = indexOf(path.drive);
    if (!index || !roots_[*index]) return std::nullopt;
    fs::path host = *roots_[*index];
    for (std::size_t i = 0; i < path.parts.size(); ++i) {
        auto found = FindEntry(host, path.parts[i]);
        bool last = i + 1 == path.parts.size();
        if (!found && !last) return std::nullopt;
        host = found ? *found : host / path.parts[i];
    }
    return host;
}

bool DriveTable::isDirectory(const DosPath& path) const {
    auto host = hostPath(path);
    std::error_code ec;
    return host && fs::is_directory(*host, ec);
}

} // namespace win16::kernel
