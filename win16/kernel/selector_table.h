// The segmented address space: 16-bit selectors naming bounded host buffers.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "win16/farptr.h"

namespace win16::kernel {

// Who made a segment; GlobalHandle answers only for global heap blocks.
enum class SegmentKind : BYTE { Free, GlobalBlock, Stack, Tool, Module };
// Whether a far write may change the segment.
enum class Protection : bool { ReadOnly, Writable };
// What new bytes of a segment hold: whatever the host buffer had, or zeros.
enum class Contents : bool { Uninitialised, Zeroed };

// Selectors look like Windows' LDT selectors: index << 3 with table and privilege bits 7 (0x0007 is never
// handed out, so 0 and every value with other low bits are invalid). A flat table indexed by
// selector >> 3 makes resolving a far pointer one load and one compare.
class SelectorTable {
  public:
    static constexpr WORD kLowBits = 7;
    static constexpr unsigned kEntries = 8192;
    static constexpr DWORD kMaxSegment = 0x10000;

    SelectorTable();
    ~SelectorTable();
    SelectorTable(const SelectorTable&) = delete;
    SelectorTable& operator=(const SelectorTable&) = delete;

    // The table FarResolve and friends consult; installed by the kernel state object.
    static SelectorTable* active() { return active_; }
    static void setActive(SelectorTable* table);

    // A new segment of size bytes (1..64 KiB); 0 when the table is full or the size is out of range.
    // Freed selectors are handed out again, most recent first.
    WORD allocate(DWORD size, SegmentKind kind, Protection protection = Protection::Writable,
                  Contents contents = Contents::Uninitialised);
    // Creates a segment at the chosen selector (tools decoding raw far pointers); false if it is taken
    // or not a valid selector value. The segment is zero-filled.
    bool allocateAt(WORD selector, DWORD size, SegmentKind kind = SegmentKind::Tool,
                    Protection protection = Protection::Writable);
    // Changes the size, keeping the contents up to the smaller size; grown bytes hold grown.
    bool resize(WORD selector, DWORD size, Contents grown = Contents::Uninitialised);
    bool free(WORD selector);

    bool isLive(WORD selector) const { return entry(selector) != nullptr; }
    SegmentKind kind(WORD selector) const {
        const Segment* s = entry(selector);
        return s ? s->kind : SegmentKind::Free;
    }
    DWORD limit(WORD selector) const { return entry(selector) ? descriptors_[indexOf(selector)].limit : 0; }
    void setWritable(WORD selector, bool writable);
    WORD liveCount() const { return live_; }

    static bool validShape(WORD selector) { return (selector & 7) == kLowBits && (selector >> 3) != 0; }
    static WORD selectorOf(unsigned index) { return static_cast<WORD>((index << 3) | kLowBits); }
    static unsigned indexOf(WORD selector) { return selector >> 3; }

    // Hot path for far pointers: host bytes of [offset, offset + length) or nullptr.
    BYTE* resolve(WORD selector, DWORD offset, DWORD length, Access access) const noexcept {
        const FarDescriptor& d = descriptors_[selector >> 3];
        if ((selector & 7) != kLowBits || d.base == nullptr) return nullptr;
        if (static_cast<uint64_t>(offset) + length > d.limit) return nullptr;
        if (access == Access::Write && !d.writable) return nullptr;
        return d.base + offset;
    }
    DWORD bytesLeft(WORD selector, DWORD offset) const noexcept {
        const FarDescriptor& d = descriptors_[selector >> 3];
        if ((selector & 7) != kLowBits || d.base == nullptr || offset >= d.limit) return 0;
        return d.limit - offset;
    }

  private:
    // What a segment holds beside its descriptor (descriptors_ at the same index).
    struct Segment {
        SegmentKind kind = SegmentKind::Free;
        DWORD capacity = 0;
        std::unique_ptr<BYTE[]> storage;
    };
    const Segment* entry(WORD selector) const {
        if (!validShape(selector)) return nullptr;
        unsigned index = indexOf(selector);
        return descriptors_[index].base ? &segments_[index] : nullptr;
    }
    Segment* entry(WORD selector) { return const_cast<Segment*>(std::as_const(*this).entry(selector)); }
    void attach(unsigned index, DWORD size, SegmentKind kind, Protection protection, Contents contents);

    static SelectorTable* active_;

    // Apart from the rest, so that far accesses read a dense table: see FarDescriptor.
    std::unique_ptr<FarDescriptor[]> descriptors_;
    std::unique_ptr<Segment[]> segments_;
    std::vector<WORD> freeIndices_; // a stack: the most recently freed index is reused first
    unsigned nextFresh_ = 1;        // indices from here on have never been used
    WORD live_ = 0;
};

} // namespace win16::kernel
