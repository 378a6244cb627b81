// 16-bit handles to GDI objects and DCs, from one table so no two live objects share a number. Freed
// numbers are handed out again, most recently freed first, as the Windows local heap does.
#pragma once

#include <optional>
#include <vector>

#include "gdi/gdi_objects.h"

namespace win16::gdi {

class HandleTable {
  public:
    static constexpr std::size_t kMaxHandles = 16000;

    // A stock object lives as long as the table: nothing a program does removes it.
    enum class Life : bool { Program, Stock };
    // 0 when the table is full.
    WORD add(GdiObject object, Life life = Life::Program);
    bool remove(WORD handle); // stock objects are never removed
    bool isStock(WORD handle) const;

    // Inline: every drawing call looks up its DC and its objects.
    GdiObject* find(WORD handle) {
        auto index = indexOf(handle);
        if (!index || *index >= slots_.size() || !slots_[*index].object) return nullptr;
        return &*slots_[*index].object;
    }
    template <class T> T* get(WORD handle) {
        GdiObject* o = find(handle);
        return o ? std::get_if<T>(o) : nullptr;
    }
    DeviceContext* dc(WORD handle);
    std::size_t liveCount() const { return live_; }

  private:
    static WORD handleOf(std::size_t index) { return static_cast<WORD>(0x0100 + index * 4); }
    static std::optional<std::size_t> indexOf(WORD handle) {
        if (handle < 0x0100 || (handle & 3) != 0) return std::nullopt;
        return (handle - 0x0100) / 4;
    }

    struct Slot {
        std::optional<GdiObject> object;
        bool stock = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::size_t live_ = 0;
};

} // namespace win16::gdi
