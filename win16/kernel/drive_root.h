// A mapped drive's root directory, held open, and the only way to reach what lies below it. Every open
// resolves below the root, so neither `..` nor a symbolic link leads out of the drive: a link is
// followed only as long as it stays below the root, and one that leaves it fails as a missing name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "kernel/host_fd.h"

namespace win16::kernel {

class DriveRoot {
  public:
    // Holds `directory` open; nothing when it is no directory.
    static std::optional<DriveRoot> open(const std::filesystem::path& directory);

    const std::filesystem::path& path() const { return path_; }

    // Opens `relative` below the root with open(2) `flags` (O_CLOEXEC is added). `relative` is "" for
    // the root itself, else names joined by '/', none of them "." or "..". An invalid HostFd with errno
    // set when it fails; EXDEV or ELOOP when the way leads out of the drive.
    HostFd openBeneath(std::string_view relative, int flags, mode_t mode = 0) const;

    // The name of the entry of directory `relativeDir` that equals `name` in any letter case (the exact
    // name first, without a scan); "" when it holds none, nothing when the directory cannot be reached.
    std::optional<std::string> findEntry(std::string_view relativeDir, const std::string& name) const;

  private:
    DriveRoot(std::filesystem::path path, HostFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}

    std::filesystem::path path_;
    HostFd fd_;
};

// The same walk without openat2(2), for hosts that lack it: every component is opened with O_NOFOLLOW,
// so no link at all is followed. Used by DriveRoot when the kernel refuses openat2.
HostFd OpenEachComponentNoFollow(int rootFd, std::string_view relative, int flags, mode_t mode);

} // namespace win16::kernel
