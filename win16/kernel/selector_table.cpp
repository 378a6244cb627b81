#include "kernel/selector_table.h"

#include <algorithm>
#include <utility>
#include <cassert>
#include <cstring>

namespace win16::kernel {

namespace {
// Freed buffers up to this size stay attached to their entry, so the next block of that size costs no
// host allocation (the describe pipeline allocates and frees two small blocks per message).
constexpr DWORD kKeptCapacity = 4096;
} // namespace

SelectorTable* SelectorTable::active_ = nullptr;

SelectorTable::SelectorTable()
    : descriptors_(std::make_unique<FarDescriptor[]>(kEntries)),
      segments_(std::make_unique<Segment[]>(kEntries)) {}

SelectorTable::~SelectorTable() {
    if (active_ == this) setActive(nullptr);
}

void SelectorTable::setActive(SelectorTable* table) {
    active_ = table;
    far_detail::activeDescriptors = table ? table->descriptors_.get() : nullptr;
}

void SelectorTable::attach(unsigned index, DWORD size, SegmentKind kind, Protection protection,
                           Contents contents) {
    Segment& s = segments_[index];
    if (s.capacity < size) {
        s.storage.reset(new BYTE[size]);
        s.capacity = size;
    }
    s.kind = kind;
    descriptors_[index] = FarDescriptor{s.storage.get(), size, protection == Protection::Writable};
    if (contents == Contents::Zeroed) std::memset(s.storage.get(), 0, size);
    ++live_;
}

WORD SelectorTable::allocate(DWORD size, SegmentKind kind, Protection protection, Contents contents) {
    if (size == 0 || size > kMaxSegment || kind == SegmentKind::Free) return 0;
    unsigned index;
    if (!freeIndices_.empty()) {
        index = freeIndices_.back();
        freeIndices_.pop_back();
    } else {
        // Skip indices a tool claimed with allocateAt.
        while (nextFresh_ < kEntries && descriptors_[nextFresh_].base)
            ++nextFresh_;
        if (nextFresh_ >= kEntries) return 0;
        index = nextFresh_++;
    }
    attach(index, size, kind, protection, contents);
    return selectorOf(index);
}

bool SelectorTable::allocateAt(WORD selector, DWORD size, SegmentKind kind, Protection protection) {
    if (!validShape(selector) || size == 0 || size > kMaxSegment || kind == SegmentKind::Free) return false;
    unsigned index = indexOf(selector);
    if (descriptors_[index].base) return false;
    if (index < nextFresh_) {
        // A freed index: take it off the free stack so allocate never hands it out twice.
        auto it = std::find(freeIndices_.begin(), freeIndices_.end(), index);
        if (it != freeIndices_.end()) freeIndices_.erase(it);
    }
    attach(index, size, kind, protection, Contents::Zeroed);
    return true;
}

bool SelectorTable::resize(WORD selector, DWORD size, Contents grown) {
    Segment* s = entry(selector);
    if (!s || size == 0 || size > kMaxSegment) return false;
    FarDescriptor& d = descriptors_[indexOf(selector)];
    if (size > s->capacity) {
        std::unique_ptr<BYTE[]> grown(new BYTE[size]);
        std::memcpy(grown.get(), d.base, d.limit);
        s->storage = std::move(grown);
        s->capacity = size;
        d.base = s->storage.get();
    }
    if (grown == Contents::Zeroed && size > d.limit) std::memset(d.base + d.limit, 0, size - d.limit);
    d.limit = size;
    return true;
}

bool SelectorTable::free(WORD selector) {
    Segment* s = entry(selector);
    if (!s) return false;
    descriptors_[indexOf(selector)] = FarDescriptor{};
    s->kind = SegmentKind::Free;
    if (s->capacity > kKeptCapacity) {
        s->storage.reset();
        s->capacity = 0;
    }
    unsigned index = indexOf(selector);
    if (index < nextFresh_) freeIndices_.push_back(static_cast<WORD>(index));
    assert(live_ > 0);
    --live_;
    return true;
}

void SelectorTable::setWritable(WORD selector, bool writable) {
    if (entry(selector)) descriptors_[indexOf(selector)].writable = writable;
}

} // namespace win16::kernel
