// The print queue: a job for every document from StartDoc until it ends or is aborted, with the pages
// written so far. Every change is told through the notice function, with the number of jobs left.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gdi/device_entry.h"
#include "gdi/spool_folder.h"
#include "win16/types.h"

namespace win16::gdi {

struct SpoolJob {
    WORD id = 0;
    std::string document;
    DeviceEntry device;
    WORD pages = 0;
};

class Spooler {
  public:
    // Each open document holds a page in memory, so only this many may be open at once.
    static constexpr std::size_t kMaxJobs = 8;
    static constexpr WORD kMaxJobNumber = 9999;

    using Notice = std::function<void(WORD jobsLeft)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }

    // A new job; nothing when the queue is full or the spool folder cannot be made.
    std::optional<WORD> open(std::string document, const DeviceEntry& device);
    void pageWritten(WORD job);
    // The job leaves the queue.
    void close(WORD job);

    const std::vector<SpoolJob>& jobs() const { return jobs_; }
    SpoolFolder& folder() { return folder_; }

  private:
    void tell() const;

    std::vector<SpoolJob> jobs_;
    SpoolFolder folder_;
    Notice notice_;
    WORD lastNumber_ = 0;
};

} // namespace win16::gdi
