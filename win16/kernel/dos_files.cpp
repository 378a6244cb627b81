#include "kernel/dos_files.h"

#include <system_error>

namespace win16::kernel {

OpenResult DosFiles::parse(HTASK task, std::string_view path) const {
    OpenResult result;
    auto parsed = ParseDosPath(path, drives_.current(task));
    if (!parsed) {
        result.error = DosError::PathNotFound;
        return result;
    }
    result.fullPath = parsed->text();
    if (!drives_.isMapped(parsed->drive)) result.error = DosError::InvalidDrive;
    return result;
}

OpenResult DosFiles::open(HTASK task, std::string_view path, FileAccess access, FileOpen how) {
    OpenResult result = parse(task, path);
    if (result.error != DosError::None) return result;
    DosPath dos = *ParseDosPath(path, drives_.current(task));
    auto host = dos.isRoot() ? std::nullopt : drives_.hostPath(dos);
    if (!host) {
        result.error = DosError::PathNotFound;
        return result;
    }
    auto file = DosFile::open(*host, access, how, result.error);
    if (!file) return result;
    result.handle = files_.add(std::move(file), task);
    if (!result.handle) result.error = DosError::TooManyOpenFiles;
    return result;
}

DosError DosFiles::remove(HTASK task, std::string_view path) {
    auto dos = drives_.resolve(task, path);
    auto host = dos && !dos->isRoot() ? drives_.hostPath(*dos) : std::nullopt;
    if (!host) return DosError::PathNotFound;
    std::error_code ec;
    if (std::filesystem::is_directory(*host, ec)) return DosError::AccessDenied;
    return std::filesystem::remove(*host, ec) ? DosError::None : DosError::FileNotFound;
}

void DosFiles::releaseTask(HTASK task) {
    files_.releaseTask(task);
    drives_.releaseTask(task);
}

} // namespace win16::kernel
