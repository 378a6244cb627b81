// The open DOS files by handle. Handles are small numbers from 5 up (0 to 4 are DOS's own devices),
// the lowest free one is reused, and each file remembers the task that opened it so that the task's
// files can be closed when it ends.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kernel/dos_file.h"
#include "win16/types.h"

namespace win16::kernel {

class FileTable {
  public:
    static constexpr HFILE kFirstHandle = 5;
    static constexpr std::size_t kMaxOpen = 250;

    // The new handle, or nothing when every handle is taken.
    std::optional<HFILE> add(std::unique_ptr<DosFile> file, HTASK owner);
    DosFile* get(HFILE handle) noexcept {
        std::size_t index = static_cast<std::size_t>(handle) - kFirstHandle;
        return index < slots_.size() ? slots_[index].file.get() : nullptr;
    }
    // Closes the file; false for a handle not open, or when held-back writes were lost (the handle
    // is closed all the same).
    bool close(HFILE handle);
    void releaseTask(HTASK owner);
    // Hands every file's held-back writes to the host; a failure waits for that file's next call.
    void flushAll();
    std::size_t openCount() const;

  private:
    struct Slot {
        std::unique_ptr<DosFile> file;
        HTASK owner = 0;
    };
    std::vector<Slot> slots_;
};

} // namespace win16::kernel
