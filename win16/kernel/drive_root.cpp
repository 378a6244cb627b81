#include "kernel/drive_root.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace win16::kernel {

namespace {

// Cleared once the host refuses openat2 (an old kernel, or a sandbox that filters it).
std::atomic<bool> haveOpenat2{true};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int Openat2Beneath(int rootFd, const std::string& relative, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<__u64>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(
        ::syscall(SYS_openat2, rootFd, relative.empty() ? "." : relative.c_str(), &how, sizeof how));
}

} // namespace

HostFd OpenEachComponentNoFollow(int rootFd, std::string_view relative, int flags, mode_t mode) {
    if (relative.empty()) return HostFd(::openat(rootFd, ".", flags | O_CLOEXEC, mode));
    HostFd dir;
    int at = rootFd;
    for (;;) {
        std::size_t slash = relative.find('/');
        std::string part(relative.substr(0, slash));
        if (slash == std::string_view::npos)
            return HostFd(::openat(at, part.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode));
        // O_PATH with O_NOFOLLOW and O_DIRECTORY refuses a link (ENOTDIR) instead of opening it.
        HostFd next(::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) return next;
        dir = std::move(next);
        at = dir.get();
        relative.remove_prefix(slash + 1);
    }
}

std::optional<DriveRoot> DriveRoot::open(const std::filesystem::path& directory) {
    HostFd fd(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    return DriveRoot(directory, std::move(fd));
}

HostFd DriveRoot::openBeneath(std::string_view relative, int flags, mode_t mode) const {
    std::string text(relative);
    if (haveOpenat2.load(std::memory_order_relaxed)) {
        int fd = Openat2Beneath(fd_.get(), text, flags, mode);
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return HostFd(fd);
        // EPERM is what some sandboxes answer for a filtered call; the walk below is stricter anyway.
        if (errno == ENOSYS) haveOpenat2.store(false, std::memory_order_relaxed);
    }
    return OpenEachComponentNoFollow(fd_.get(), text, flags, mode);
}

std::optional<std::string> DriveRoot::findEntry(std::string_view relativeDir, const std::string& name) const {
    HostFd dir = openBeneath(relativeDir, O_RDONLY | O_DIRECTORY);
    if (!dir) return std::nullopt;
    struct stat st {};
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    DIR* stream = ::fdopendir(dir.get());
    if (!stream) return std::nullopt;
    dir.release(); // the stream owns it now
    std::string found;
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view entryName(entry->d_name);
        if (entryName != "." && entryName != ".." && SameNameIgnoringCase(entryName, name)) {
            found = entryName;
            break;
        }
    }
    ::closedir(stream);
    return found;
}

} // namespace win16::kernel
