#include "kernel/global_heap.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "win16/constants.h"

namespace win16::kernel {

namespace {
// Flags a block remembers; the others only steer one call.
constexpr UINT kKeptFlags = GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_DDESHARE | GMEM_NOT_BANKED | GMEM_NOTIFY;
} // namespace

GlobalHeap::GlobalHeap(SelectorTable& table)
    : table_(table), info_(std::make_unique<Block[]>(SelectorTable::kEntries)) {}

bool GlobalHeap::injectedFailure() {
    if (failCountdown_ == 0) return false;
    return --failCountdown_ == 0;
}

bool GlobalHeap::makeRoom(DWORD more) {
    const uint64_t after = static_cast<uint64_t>(bytesInUse_) + more;
    if (after * 4 > static_cast<uint64_t>(capacity_) * 3) {
        const DWORD cost = std::max<DWORD>(1, bytesInUse_ >> 16);
        if (auto share = meter_.record(clock_ ? clock_() : 0, cost)) pendingNotice_ = share;
    }
    return after <= capacity_;
}

void GlobalHeap::deliverNotice() {
    if (!pendingNotice_) return;
    WORD share = *std::exchange(pendingNotice_, std::nullopt);
    if (notice_) notice_(share);
}

WORD GlobalHeap::selectorOf(HGLOBAL handle) const {
    WORD selector = handle | 1;
    if (table_.kind(selector) != SegmentKind::GlobalBlock) return 0;
    const Block& b = info_[SelectorTable::indexOf(selector)];
    // A fixed block answers only to its selector, a moveable one only to its handle.
    bool moveable = (b.flags & GMEM_MOVEABLE) != 0;
    if (moveable != ((handle & 1) == 0)) return 0;
    return selector;
}

GlobalHeap::Block* GlobalHeap::block(HGLOBAL handle) {
    WORD selector = selectorOf(handle);
    return selector ? &info_[SelectorTable::indexOf(selector)] : nullptr;
}

const GlobalHeap::Block* GlobalHeap::block(HGLOBAL handle) const {
    WORD selector = selectorOf(handle);
    return selector ? &info_[SelectorTable::indexOf(selector)] : nullptr;
}

HGLOBAL GlobalHeap::alloc(UINT flags, DWORD bytes, HMODULE sharingModule) {
    // Blocks above 64 KiB would need tiled selectors, which this heap does not make.
    if (bytes == 0 || bytes > SelectorTable::kMaxSegment || injectedFailure()) return 0;
    const bool fits = makeRoom(bytes);
    WORD selector =
        fits ? table_.allocate(bytes, SegmentKind::GlobalBlock, Protection::Writable,
                               (flags & GMEM_ZEROINIT) ? Contents::Zeroed : Contents::Uninitialised)
             : 0;
    if (!selector) {
        deliverNotice();
        return 0;
    }
    bytesInUse_ += table_.limit(selector);
    Block& b = info_[SelectorTable::indexOf(selector)];
    b.live = true;
    b.lockCount = 0;
    b.flags = flags & kKeptFlags;
    b.owner = ownerSource_ ? ownerSource_(ownerContext_) : 0;
    b.module = (flags & GMEM_DDESHARE) ? sharingModule : 0;
    ++blocks_;
    deliverNotice();
    return (flags & GMEM_MOVEABLE) ? static_cast<HGLOBAL>(selector & ~1) : selector;
}

HGLOBAL GlobalHeap::reAlloc(HGLOBAL handle, DWORD bytes, UINT flags, HMODULE sharingModule) {
    Block* b = block(handle);
    if (!b) return 0;
    if (flags & GMEM_MODIFY) {
        // Only the discardable and sharing attributes change; a block never changes between fixed and
        // moveable because its handle would change with it.
        constexpr UINT kModifiable = GMEM_DISCARDABLE | GMEM_DDESHARE;
        if ((flags & GMEM_DDESHARE) && !(b->flags & GMEM_DDESHARE)) b->module = sharingModule;
        b->flags = (b->flags & ~kModifiable) | (flags & kModifiable);
        return handle;
    }
    if (bytes == 0 || bytes > SelectorTable::kMaxSegment) return 0;
    const DWORD old = table_.limit(handle | 1);
    if (bytes > old && !makeRoom(bytes - old)) {
        deliverNotice();
        return 0;
    }
    if (!table_.resize(handle | 1, bytes,
                       (flags & GMEM_ZEROINIT) ? Contents::Zeroed : Contents::Uninitialised)) {
        deliverNotice();
        return 0;
    }
    bytesInUse_ = bytesInUse_ - old + table_.limit(handle | 1);
    deliverNotice();
    return handle;
}

HGLOBAL GlobalHeap::free(HGLOBAL handle) {
    Block* b = block(handle);
    // Windows refuses to free a locked moveable block; fixed blocks keep no lock count.
    if (!b || b->lockCount != 0) return handle;
    release(SelectorTable::indexOf(handle | 1));
    return 0;
}

FarPtr<void> GlobalHeap::lock(HGLOBAL handle) {
    Block* b = block(handle);
    if (!b) return FarPtr<void>();
    if ((b->flags & GMEM_MOVEABLE) && b->lockCount < 0xFF) ++b->lockCount;
    return FarPtr<void>(MAKELP(handle | 1, 0));
}

BOOL GlobalHeap::unlock(HGLOBAL handle) {
    Block* b = block(handle);
    if (!b || b->lockCount == 0) return FALSE;
    --b->lockCount;
    return b->lockCount != 0;
}

DWORD GlobalHeap::size(HGLOBAL handle) const {
    return block(handle) ? table_.limit(handle | 1) : 0;
}

UINT GlobalHeap::flags(HGLOBAL handle) const {
    const Block* b = block(handle);
    if (!b) return 0;
    return b->lockCount | (b->flags & (GMEM_DISCARDABLE | GMEM_DDESHARE));
}

DWORD GlobalHeap::handleOf(WORD selector) const {
    if (table_.kind(selector) != SegmentKind::GlobalBlock) return 0;
    const Block& b = info_[SelectorTable::indexOf(selector)];
    HGLOBAL handle = (b.flags & GMEM_MOVEABLE) ? static_cast<HGLOBAL>(selector & ~1) : selector;
    return static_cast<DWORD>(MAKELONG(handle, selector));
}

HTASK GlobalHeap::owner(HGLOBAL handle) const {
    const Block* b = block(handle);
    return b ? b->owner : 0;
}

HMODULE GlobalHeap::sharingModule(HGLOBAL handle) const {
    const Block* b = block(handle);
    return b && (b->flags & GMEM_DDESHARE) ? b->module : 0;
}

bool GlobalHeap::adopt(HGLOBAL handle) {
    Block* b = block(handle);
    if (!b) return false;
    b->flags |= GMEM_DDESHARE;
    b->module = 0;
    return true;
}

void GlobalHeap::release(unsigned index) {
    Block& b = info_[index];
    b = Block{};
    bytesInUse_ -= table_.limit(SelectorTable::selectorOf(index));
    table_.free(SelectorTable::selectorOf(index));
    --blocks_;
}

void GlobalHeap::releaseTask(HTASK task) {
    if (task == 0) return;
    for (unsigned i = 1; i < SelectorTable::kEntries && blocks_ != 0; ++i) {
        const Block& b = info_[i];
        if (b.live && b.owner == task && !(b.flags & GMEM_DDESHARE)) release(i);
    }
}

void GlobalHeap::releaseModule(HMODULE module) {
    if (module == 0) return;
    for (unsigned i = 1; i < SelectorTable::kEntries && blocks_ != 0; ++i) {
        const Block& b = info_[i];
        if (b.live && (b.flags & GMEM_DDESHARE) && b.module == module) release(i);
    }
}

} // namespace win16::kernel
