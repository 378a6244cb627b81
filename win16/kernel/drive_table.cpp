#include "kernel/drive_table.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <system_error>

namespace win16::kernel {

namespace fs = std::filesystem;

DriveTable::DriveTable() {
    std::error_code ec;
    fs::path start = fs::current_path(ec);
    if (!ec) roots_[2] = DriveRoot::open(start);
}

std::optional<std::size_t> DriveTable::indexOf(char letter) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
    if (c < 'A' || c > 'Z') return std::nullopt;
    return c - 'A';
}

bool DriveTable::map(char letter, const fs::path& hostDirectory) {
    auto index = indexOf(letter);
    std::error_code ec;
    if (!index) return false;
    fs::path absolute = fs::absolute(hostDirectory, ec);
    if (ec) return false;
    auto root = DriveRoot::open(absolute.lexically_normal());
    if (!root) return false;
    roots_[*index] = std::move(root);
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

std::optional<HostEntry> DriveTable::locate(const DosPath& path) const {
    auto index = indexOf(path.drive);
    if (!index || !roots_[*index]) return std::nullopt;
    const DriveRoot& root = *roots_[*index];
    HostEntry entry{&root, {}};
    for (std::size_t i = 0; i < path.parts.size(); ++i) {
        auto found = root.findEntry(entry.relative, path.parts[i]);
        bool last = i + 1 == path.parts.size();
        if (!found || (found->empty() && !last)) return std::nullopt;
        if (!entry.relative.empty()) entry.relative += '/';
        entry.relative += found->empty() ? path.parts[i] : *found;
    }
    return entry;
}

std::optional<fs::path> DriveTable::hostPath(const DosPath& path) const {
    auto entry = locate(path);
    if (!entry) return std::nullopt;
    if (!entry->root->openBeneath(entry->relative, O_PATH) && errno != ENOENT) return std::nullopt;
    return entry->relative.empty() ? entry->root->path() : entry->root->path() / entry->relative;
}

bool DriveTable::isDirectory(const DosPath& path) const {
    auto entry = locate(path);
    return entry && entry->root->openBeneath(entry->relative, O_PATH | O_DIRECTORY);
}

} // namespace win16::kernel
