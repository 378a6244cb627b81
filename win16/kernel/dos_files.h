// The kernel's DOS file system: drives, current directories and open files, for one System.
// The API functions (_lopen, OpenFile, ...) call it with the current task.
#pragma once

#include <string>
#include <string_view>

#include "kernel/drive_table.h"
#include "kernel/file_table.h"

namespace win16::kernel {

struct OpenResult {
    std::optional<HFILE> handle;
    DosError error = DosError::None;
    std::string fullPath; // the fully qualified DOS path, when the name could be read
};

class DosFiles {
  public:
    DriveTable& drives() { return drives_; }
    FileTable& files() { return files_; }

    OpenResult open(HTASK task, std::string_view path, FileAccess access, FileOpen how);
    // Deletes a file; DosError::None on success.
    DosError remove(HTASK task, std::string_view path);
    // Makes a directory and any missing ones above it; DosError::None when it exists afterwards.
    DosError makeDirectory(HTASK task, std::string_view path);
    // The fully qualified path of a name without touching the file.
    OpenResult parse(HTASK task, std::string_view path) const;
    // Closes the files of an ending task and forgets its current directory.
    void releaseTask(HTASK task);
    // Writes back what open files hold back: called when the system comes to rest, so that the host
    // sees a file as the programs wrote it.
    void flushAll() { files_.flushAll(); }

  private:
    DriveTable drives_;
    FileTable files_;
};

} // namespace win16::kernel
