// Where printed pages go: C:\WINDOWS\SPOOL on the session's drives, one PNG file per page, named
// ~SPLnnnn-p.PNG after the job number and the page (from 1). A page held back while the queue is paused
// waits beside them as ~SPLnnnn-p.TMP, and takes its printed name when it is released. Files are made
// below the drive's root only and never replace a file that is there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win16/types.h"

namespace win16::gdi {

enum class PageFile { Printed, Held };

class SpoolFolder {
  public:
    static constexpr const char* kFolder = "C:\\WINDOWS\\SPOOL";

    // The DOS path of a page's file.
    static std::string PagePath(WORD job, int page, PageFile kind = PageFile::Printed);

    // Makes the folder when it is missing; false when that cannot be done.
    bool prepare();
    // Whether a job number is free: no file of its first page is there yet, printed or held.
    bool jobFree(WORD job) const;
    // Writes the page as a new file; its DOS path, or nothing when the disk refused it.
    std::optional<std::string> writePage(WORD job, int page, const Surface& surface,
                                         PageFile kind = PageFile::Printed);
    // Gives a held page its printed name; its new DOS path, or nothing when that name is taken or the
    // disk refused (the held file is then still there).
    std::optional<std::string> release(WORD job, int page);
    // Deletes files this folder wrote.
    void remove(const std::vector<std::string>& dosPaths);
};

} // namespace win16::gdi
