#include "kernel/dos_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    auto host = dos.isRoot() ? std::nullopt : drives_.locate(dos);
    if (!host) {
        result.error = DosError::PathNotFound;
        return result;
    }
    // Another handle on the same host file must read what this one wrote.
    files_.flushAll();
    auto file = DosFile::open(*host->root, host->relative, access, how, result.error);
    if (!file) return result;
    result.handle = files_.add(std::move(file), task);
    if (!result.handle) result.error = DosError::TooManyOpenFiles;
    return result;
}

DosError DosFiles::remove(HTASK task, std::string_view path) {
    auto dos = drives_.resolve(task, path);
    auto host = dos && !dos->isRoot() ? drives_.locate(*dos) : std::nullopt;
    if (!host) return DosError::PathNotFound;
    // The name is taken from a directory opened below the root: a link on the way cannot lead out.
    std::size_t slash = host->relative.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : host->relative.substr(0, slash);
    std::string name = host->relative.substr(slash + 1);
    HostFd parent = host->root->openBeneath(dir, O_PATH | O_DIRECTORY);
    struct stat st {};
    if (!parent || ::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return DosError::FileNotFound;
    if (S_ISDIR(st.st_mode)) return DosError::AccessDenied;
    return ::unlinkat(parent.get(), name.c_str(), 0) == 0 ? DosError::None : DosError::AccessDenied;
}

DosError DosFiles::makeDirectory(HTASK task, std::string_view path) {
    auto dos = drives_.resolve(task, path);
    if (!dos) return DosError::PathNotFound;
    DosPath step{dos->drive, {}};
    for (const std::string& part : dos->parts) {
        auto host = drives_.locate(step);
        HostFd parent = host ? host->root->openBeneath(host->relative, O_PATH | O_DIRECTORY) : HostFd();
        step.parts.push_back(part);
        if (!parent) return DosError::PathNotFound;
        if (drives_.isDirectory(step)) continue;
        // Made below a directory opened beneath the root, so a link on the way cannot lead out.
        if (::mkdirat(parent.get(), part.c_str(), 0777) != 0 && errno != EEXIST)
            return DosError::AccessDenied;
        if (!drives_.isDirectory(step)) return DosError::AccessDenied;
    }
    return DosError::None;
}

void DosFiles::releaseTask(HTASK task) {
    files_.releaseTask(task);
    drives_.releaseTask(task);
}

} // namespace win16::kernel
