#include "gdi/spooler.h"

#include <algorithm>

namespace win16::gdi {

std::optional<WORD> Spooler::open(std::string document, const DeviceEntry& device) {
    if (jobs_.size() >= kMaxJobs || !folder_.prepare()) return std::nullopt;
    // Numbers go on from the last one, past those whose files are still in the folder.
    for (WORD tries = 0; tries < kMaxJobNumber; ++tries) {
        lastNumber_ = static_cast<WORD>(lastNumber_ % kMaxJobNumber + 1);
        const WORD number = lastNumber_;
        const bool queued =
            std::any_of(jobs_.begin(), jobs_.end(), [&](const SpoolJob& j) { return j.id == number; });
        if (queued || !folder_.jobFree(number)) continue;
        jobs_.push_back(SpoolJob{number, std::move(document), device, 0});
        tell();
        return number;
    }
    return std::nullopt;
}

void Spooler::pageWritten(WORD job) {
    for (SpoolJob& j : jobs_)
        if (j.id == job) ++j.pages;
}

void Spooler::close(WORD job) {
    const auto before = jobs_.size();
    std::erase_if(jobs_, [&](const SpoolJob& j) { return j.id == job; });
    if (jobs_.size() != before) tell();
}

void Spooler::tell() const {
    if (notice_) notice_(static_cast<WORD>(jobs_.size()));
}

} // namespace win16::gdi
