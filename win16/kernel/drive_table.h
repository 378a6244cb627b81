// Drives mapped to host directories, and each task's current drive and directory.
// DOS names are matched case-insensitively against the host's entries, so "C:\README.TXT" finds
// readme.txt; a name that does not exist yet keeps the case it was written in when it is created.
// Everything is reached through the drive's DriveRoot, so nothing outside the root is ever touched.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/dos_path.h"
#include "kernel/drive_root.h"
#include "win16/types.h"

namespace win16::kernel {

// Where a DOS path is on its drive: the root and the host names below it, joined by '/'.
struct HostEntry {
    const DriveRoot* root = nullptr;
    std::string relative; // "" for the root itself
};

class DriveTable {
  public:
    // Maps C: to the directory the process started in.
    DriveTable();

    // Maps `letter` (A-Z, any case) to an existing host directory; false when it is not one.
    bool map(char letter, const std::filesystem::path& hostDirectory);
    void unmap(char letter);
    bool isMapped(char letter) const;

    // The task's current drive and directory (a task that never set one shares the system's, task 0).
    const DosPath& current(HTASK task) const;
    // Changes the task's current directory to an existing directory; false otherwise.
    bool setCurrent(HTASK task, std::string_view dosPath);
    void releaseTask(HTASK task);

    // A DOS path resolved against the task's current directory, on a mapped drive.
    std::optional<DosPath> resolve(HTASK task, std::string_view dosPath) const;
    // The host entry for a DOS path. Every directory on the way must exist below the root; the last
    // component is matched case-insensitively when present and taken as written when not.
    std::optional<HostEntry> locate(const DosPath& path) const;
    // The host file name of a DOS path, for code that lists a directory: nothing when the path does not
    // lead to a place below its drive's root (an existing last component must be reachable too).
    std::optional<std::filesystem::path> hostPath(const DosPath& path) const;
    bool isDirectory(const DosPath& path) const;

  private:
    static std::optional<std::size_t> indexOf(char letter);

    std::array<std::optional<DriveRoot>, 26> roots_;
    std::map<HTASK, DosPath> current_;
    DosPath systemCurrent_{'C', {}};
};

} // namespace win16::kernel
