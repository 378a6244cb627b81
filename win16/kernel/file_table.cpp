#include "kernel/file_table.h"

namespace win16::kernel {

std::optional<HFILE> FileTable::add(std::unique_ptr<DosFile> file, HTASK owner) {
    std::size_t index = 0;
    while (index < slots_.size() && slots_[index].file)
        ++index;
    if (index == kMaxOpen) return std::nullopt;
    if (index == slots_.size()) slots_.emplace_back();
    slots_[index] = Slot{std::move(file), owner};
    return static_cast<HFILE>(kFirstHandle + index);
}

bool FileTable::close(HFILE handle) {
    std::size_t index = static_cast<std::size_t>(handle) - kFirstHandle;
    if (index >= slots_.size() || !slots_[index].file) return false;
    const bool whole = slots_[index].file->finish();
    slots_[index] = Slot{};
    return whole;
}

void FileTable::flushAll() {
    for (Slot& slot : slots_)
        if (slot.file && slot.file->hasPending()) slot.file->flush();
}

void FileTable::releaseTask(HTASK owner) {
    for (Slot& slot : slots_)
        if (slot.file && slot.owner == owner) slot = Slot{};
}

std::size_t FileTable::openCount() const {
    std::size_t n = 0;
    for (const Slot& slot : slots_)
        n += slot.file ? 1 : 0;
    return n;
}

} // namespace win16::kernel
