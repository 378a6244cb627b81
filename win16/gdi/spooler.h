// The print queue: a job for every document from StartDoc until its pages are all printed, or it is
// aborted or deleted. A page is printed as its program ends it; while the queue is paused it is held
// instead, and a document ended meanwhile stays in the queue until the queue resumes and prints what it
// held. Every job that comes or goes is told through the notice function, with the number of jobs left.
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
    WORD pages = 0;                 // pages written so far, printed or held
    bool ended = false;             // its program ended the document
    std::vector<int> held;          // pages waiting for the queue to resume
    std::vector<std::string> files; // every file written, by its present DOS path
};

enum class PageOutcome { Written, Refused, Deleted };

class Spooler {
  public:
    // Each open document holds a page in memory, so only this many may be open at once (those deleted
    // while their programs print them counted).
    static constexpr std::size_t kMaxJobs = 8;
    static constexpr WORD kMaxJobNumber = 9999;

    using Notice = std::function<void(WORD jobsLeft)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }

    // A new job; nothing when the queue is full or the spool folder cannot be made.
    std::optional<WORD> open(std::string document, const DeviceEntry& device);
    // The next page of an open job, printed or held. Refused leaves the job as it was; Deleted means
    // the job is no longer in the queue.
    PageOutcome writePage(WORD job, const Surface& page);
    // Its program ended the document: the job leaves the queue unless pages of it are held. False when
    // the job had been deleted.
    bool end(WORD job);
    // Its program aborted the document: what it wrote is deleted and the job leaves the queue.
    void abort(WORD job);

    // The Print Manager's commands. Deleting a job removes its files, printed or held; a program still
    // printing it hears so at its next page, and its number stays taken until then.
    void pause() { paused_ = true; }
    void resume();
    bool paused() const { return paused_; }
    bool remove(WORD job);

    const std::vector<SpoolJob>& jobs() const { return jobs_; }
    SpoolFolder& folder() { return folder_; }

  private:
    SpoolJob* find(WORD job);
    bool taken(WORD number) const;
    // Drops a job from the queue and tells of it.
    void leave(WORD job);
    void tell() const;

    std::vector<SpoolJob> jobs_;
    std::vector<WORD> deleted_; // deleted jobs whose programs still print them
    SpoolFolder folder_;
    Notice notice_;
    WORD lastNumber_ = 0;
    bool paused_ = false;
};

} // namespace win16::gdi
