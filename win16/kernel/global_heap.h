// The global heap: blocks of up to 64 KiB, each its own segment, owned by a task or kept for a module.
#pragma once

#include <functional>
#include <memory>

#include "kernel/compaction_meter.h"
#include "kernel/selector_table.h"

namespace win16::kernel {

// Handles follow Windows 3.1 in protected mode: a fixed block's handle is its selector; a moveable
// block's handle is its selector with the low bit clear, so handle and selector convert both ways with
// no lookup. Blocks never move here, so a selector stays valid until the block is freed.
//
// The heap holds at most capacity() bytes, as a machine's memory would. An allocation that takes it
// above three quarters of that compacts first, as Windows moves and discards blocks to make room: a
// pass costs 1 ms for every 64 KiB in use, and the CompactionMeter decides when that is too much.
class GlobalHeap {
  public:
    using TaskSource = HTASK (*)(void*);

    explicit GlobalHeap(SelectorTable& table);
    GlobalHeap(const GlobalHeap&) = delete;
    GlobalHeap& operator=(const GlobalHeap&) = delete;

    // Where the owner of a new block comes from (the kernel's current task).
    void setOwnerSource(TaskSource source, void* context) {
        ownerSource_ = source;
        ownerContext_ = context;
    }

    // A GMEM_DDESHARE block belongs to sharingModule (0: the system) instead of the allocating task.
    HGLOBAL alloc(UINT flags, DWORD bytes, HMODULE sharingModule = 0);
    // A block that GMEM_MODIFY makes shared belongs to sharingModule from then on.
    HGLOBAL reAlloc(HGLOBAL handle, DWORD bytes, UINT flags, HMODULE sharingModule = 0);
    HGLOBAL free(HGLOBAL handle); // 0 on success, the handle when it cannot be freed
    FarPtr<void> lock(HGLOBAL handle);
    BOOL unlock(HGLOBAL handle);
    DWORD size(HGLOBAL handle) const;
    UINT flags(HGLOBAL handle) const;
    DWORD handleOf(WORD selector) const; // MAKELONG(handle, selector), 0 if no block

    HTASK owner(HGLOBAL handle) const;
    HMODULE sharingModule(HGLOBAL handle) const;
    // The system takes a block over (as the clipboard takes the data it is given): shared, it outlives
    // the task and the module that made it. False for no block.
    bool adopt(HGLOBAL handle);
    // Frees every block the task owned, locked or not; GMEM_DDESHARE blocks are kept for their module.
    void releaseTask(HTASK task);
    // Frees the GMEM_DDESHARE blocks that belong to a module that is going.
    void releaseModule(HMODULE module);
    WORD blockCount() const { return blocks_; }

    static constexpr DWORD kDefaultCapacity = 16u << 20;
    DWORD capacity() const { return capacity_; }
    void setCapacity(DWORD bytes) { capacity_ = bytes; }
    DWORD bytesInUse() const { return bytesInUse_; }

    // The system clock the meter reads, and who is told that compacting takes too long (with
    // WM_COMPACTING's wParam); the user layer sets both. Told after the allocation is done.
    using Clock = std::function<DWORD()>;
    using CompactingNotice = std::function<void(WORD share)>;
    void setCompactingNotice(Clock clock, CompactingNotice notice) {
        clock_ = std::move(clock);
        notice_ = std::move(notice);
    }

    // Fault injection: the nth allocation from now on (1 = the next) fails; 0 turns it off.
    void failNthAllocation(unsigned n) { failCountdown_ = n; }

  private:
    struct Block {
        bool live = false;
        BYTE lockCount = 0;
        UINT flags = 0;
        HTASK owner = 0;
        HMODULE module = 0; // a shared block's module
    };
    void release(unsigned index);
    // The block's selector, or 0 if handle names no live block.
    WORD selectorOf(HGLOBAL handle) const;
    Block* block(HGLOBAL handle);
    const Block* block(HGLOBAL handle) const;
    bool injectedFailure();
    // Whether `more` bytes fit, compacting first under pressure; a due notice is left in pendingNotice_.
    bool makeRoom(DWORD more);
    void deliverNotice();

    SelectorTable& table_;
    std::unique_ptr<Block[]> info_; // by selector index, parallel to the selector table
    TaskSource ownerSource_ = nullptr;
    void* ownerContext_ = nullptr;
    unsigned failCountdown_ = 0;
    WORD blocks_ = 0;
    DWORD capacity_ = kDefaultCapacity;
    DWORD bytesInUse_ = 0;
    CompactionMeter meter_;
    Clock clock_;
    CompactingNotice notice_;
    std::optional<WORD> pendingNotice_;
};

} // namespace win16::kernel
