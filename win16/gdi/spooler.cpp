#include "gdi/spooler.h"

#include <algorithm>

namespace win16::gdi {

std::optional<WORD> Spooler::open(std::string document, const DeviceEntry& device) {
    const auto open = std::count_if(jobs_.begin(), jobs_.end(), [](const SpoolJob& j) { return !j.ended; });
    if (static_cast<std::size_t>(open) + deleted_.size() >= kMaxJobs || !folder_.prepare())
        return std::nullopt;
    // Numbers go on from the last one, past those whose files are still in the folder.
    for (WORD tries = 0; tries < kMaxJobNumber; ++tries) {
        lastNumber_ = static_cast<WORD>(lastNumber_ % kMaxJobNumber + 1);
        const WORD number = lastNumber_;
        if (taken(number) || !folder_.jobFree(number)) continue;
        SpoolJob& job = jobs_.emplace_back();
        job.id = number;
        job.document = std::move(document);
        job.device = device;
        tell();
        return number;
    }
    return std::nullopt;
}

PageOutcome Spooler::writePage(WORD job, const Surface& page) {
    SpoolJob* j = find(job);
    if (!j) return PageOutcome::Deleted;
    const int number = j->pages + 1;
    auto file = folder_.writePage(job, number, page, paused_ ? PageFile::Held : PageFile::Printed);
    if (!file) return PageOutcome::Refused;
    j->files.push_back(*file);
    if (paused_) j->held.push_back(number);
    ++j->pages;
    return PageOutcome::Written;
}

bool Spooler::end(WORD job) {
    SpoolJob* j = find(job);
    if (!j) {
        std::erase(deleted_, job);
        return false;
    }
    j->ended = true;
    if (j->held.empty()) leave(job);
    return true;
}

void Spooler::abort(WORD job) {
    std::erase(deleted_, job);
    if (SpoolJob* j = find(job)) {
        folder_.remove(j->files);
        leave(job);
    }
}

void Spooler::resume() {
    paused_ = false;
    std::vector<WORD> done;
    for (SpoolJob& j : jobs_) {
        // In page order; a page that cannot take its name stays held, and the pages after it with it.
        auto page = j.held.begin();
        for (; page != j.held.end(); ++page) {
            const std::string heldPath = SpoolFolder::PagePath(j.id, *page, PageFile::Held);
            auto printed = folder_.release(j.id, *page);
            if (!printed) break;
            std::replace(j.files.begin(), j.files.end(), heldPath, *printed);
        }
        j.held.erase(j.held.begin(), page);
        if (j.ended && j.held.empty()) done.push_back(j.id);
    }
    for (WORD job : done)
        leave(job);
}

bool Spooler::remove(WORD job) {
    SpoolJob* j = find(job);
    if (!j) return false;
    folder_.remove(j->files);
    if (!j->ended) deleted_.push_back(job);
    leave(job);
    return true;
}

SpoolJob* Spooler::find(WORD job) {
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const SpoolJob& j) { return j.id == job; });
    return it == jobs_.end() ? nullptr : &*it;
}

bool Spooler::taken(WORD number) const {
    return std::find(deleted_.begin(), deleted_.end(), number) != deleted_.end() ||
           std::any_of(jobs_.begin(), jobs_.end(), [&](const SpoolJob& j) { return j.id == number; });
}

void Spooler::leave(WORD job) {
    const auto before = jobs_.size();
    std::erase_if(jobs_, [&](const SpoolJob& j) { return j.id == job; });
    if (jobs_.size() != before) tell();
}

void Spooler::tell() const {
    if (notice_) notice_(static_cast<WORD>(jobs_.size()));
}

} // namespace win16::gdi
