// Where initialization files live and how they are read and written: WIN.INI and private profiles
// named without a path are in the Windows directory, which is made on the session's drive when a
// program first needs it. Every read and write goes through the DOS files, so a profile never lies
// outside a drive's root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel/profile_text.h"
#include "win16/types.h"

namespace win16::kernel {

class DosFiles;

class ProfileFiles {
  public:
    explicit ProfileFiles(DosFiles& files) : files_(files) {}

    // "C:\WINDOWS" unless the session says otherwise; the system directory is its SYSTEM.
    const std::string& windowsDirectory() const { return windowsDirectory_; }
    std::string systemDirectory() const { return windowsDirectory_ + "\\SYSTEM"; }
    // A fully qualified DOS path such as "D:\WIN", not a drive's root; false when it is not one.
    static bool isWindowsDirectory(std::string_view dosPath);
    bool setWindowsDirectory(std::string_view dosPath);
    // Makes both directories when they are missing; false when they cannot be made.
    bool ensureDirectories();

    // The DOS path of a profile: a bare name is in the Windows directory, a name with a drive or a
    // backslash is taken as the task's files take it.
    std::string pathOf(std::string_view fileName) const;
    // The file's text, or an empty one when it is missing.
    ProfileText read(HTASK task, std::string_view dosPath) const;
    // Rewrites the whole file. False when it cannot be written, or when the file on disk is longer than
    // a profile may be: writing back what was read would cut off the rest.
    bool write(HTASK task, std::string_view dosPath, const ProfileText& text);

  private:
    // The file's bytes, up to one more than a profile may hold; nothing when it cannot be opened.
    std::optional<std::string> load(HTASK task, std::string_view dosPath) const;

    DosFiles& files_;
    std::string windowsDirectory_ = "C:\\WINDOWS";
};

} // namespace win16::kernel
