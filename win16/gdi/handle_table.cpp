#include "gdi/handle_table.h"

#include "gdi/device_context.h"

namespace win16::gdi {

WORD HandleTable::add(GdiObject object, Life life) {
    std::size_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() >= kMaxHandles) return 0;
        index = slots_.size();
        slots_.emplace_back();
    }
    slots_[index].object.emplace(std::move(object));
    slots_[index].stock = life == Life::Stock;
    ++live_;
    return handleOf(index);
}

bool HandleTable::remove(WORD handle) {
    auto index = indexOf(handle);
    if (!index || *index >= slots_.size() || !slots_[*index].object || slots_[*index].stock) return false;
    slots_[*index].object.reset();
    free_.push_back(*index);
    --live_;
    return true;
}

bool HandleTable::isStock(WORD handle) const {
    auto index = indexOf(handle);
    return index && *index < slots_.size() && slots_[*index].object && slots_[*index].stock;
}

DeviceContext* HandleTable::dc(WORD handle) {
    auto* p = get<std::unique_ptr<DeviceContext>>(handle);
    return p ? p->get() : nullptr;
}

} // namespace win16::gdi
