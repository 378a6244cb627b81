#include "kernel/resource_registry.h"

#include <cstring>

#include "win16/constants.h"
#include "win16/kernel.h"

namespace win16::kernel {

namespace {

constexpr std::size_t kGroupHeader = 6, kGroupEntry = 14;

} // namespace

bool ResourceRegistry::attach(HINSTANCE instance, std::span<const BYTE> bytes, std::string* error) {
    auto module = std::make_unique<Module>();
    module->bytes.assign(bytes.begin(), bytes.end());
    std::string why;
    auto image = ResourceImage::parse(module->bytes, why);
    if (!image) {
        if (error) *error = why;
        return false;
    }
    module->image = std::move(*image);
    detach(instance);
    modules_[instance] = std::move(module);
    return true;
}

void ResourceRegistry::releaseBlock(Handle& h) {
    // Programs often free a resource they never unlocked; the last free drops its locks too.
    if (h.block) {
        while (GlobalFlags(h.block) & GMEM_LOCKCOUNT)
            GlobalUnlock(h.block);
        GlobalFree(h.block);
    }
    h.block = 0;
    h.loads = 0;
}

void ResourceRegistry::detach(HINSTANCE instance) {
    for (Handle& h : handles_) {
        if (h.resource && h.instance == instance) {
            releaseBlock(h);
            h = Handle{};
        }
    }
    modules_.erase(instance);
}

const Resource* ResourceRegistry::find(HINSTANCE instance, const ResourceName& type,
                                       const ResourceName& name) const {
    auto it = modules_.find(instance);
    return it == modules_.end() ? nullptr : it->second->image.find(type, name);
}

std::optional<std::string_view> ResourceRegistry::string(HINSTANCE instance, WORD id) const {
    const Resource* block =
        find(instance, ResourceName::number(RT_STRING), ResourceName::number((id >> 4) + 1));
    if (!block) return std::nullopt;
    std::span<const BYTE> data = block->data;
    std::size_t at = 0;
    for (unsigned i = 0; i < (id & 15u); ++i) {
        if (at >= data.size()) return std::nullopt;
        at += 1 + data[at];
    }
    if (at >= data.size() || data[at] == 0 || data.size() - at - 1 < data[at]) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(data.data() + at + 1), data[at]);
}

std::span<const BYTE> ResourceRegistry::iconImage(HINSTANCE instance, const ResourceName& name) const {
    const Resource* group = find(instance, ResourceName::number(RT_GROUP_ICON), name);
    if (!group || group->data.size() < kGroupHeader) return {};
    std::span<const BYTE> g = group->data;
    std::size_t count = g[4] | g[5] << 8;
    if (g.size() < kGroupHeader + count * kGroupEntry) return {};
    std::optional<WORD> chosen;
    for (std::size_t i = 0; i < count; ++i) {
        std::span<const BYTE> e = g.subspan(kGroupHeader + i * kGroupEntry, kGroupEntry);
        WORD id = static_cast<WORD>(e[12] | e[13] << 8);
        WORD bits = static_cast<WORD>(e[6] | e[7] << 8);
        bool standard = e[0] == 32 && e[1] == 32 && (e[2] == 16 || bits == 4);
        if (!chosen || standard) chosen = id;
        if (standard) break;
    }
    if (!chosen) return {};
    const Resource* image = find(instance, ResourceName::number(RT_ICON), ResourceName::number(*chosen));
    return image ? image->data : std::span<const BYTE>();
}

HRSRC ResourceRegistry::findHandle(HINSTANCE instance, const ResourceName& type, const ResourceName& name) {
    const Resource* r = find(instance, type, name);
    if (!r) return 0;
    std::size_t free = handles_.size();
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i].resource == r && handles_[i].instance == instance) return static_cast<HRSRC>(i + 1);
        if (!handles_[i].resource && free == handles_.size()) free = i;
    }
    if (free == handles_.size()) {
        if (handles_.size() >= 0xFFFE) return 0;
        handles_.emplace_back();
    }
    handles_[free] = Handle{instance, r, 0, 0};
    return static_cast<HRSRC>(free + 1);
}

const Resource* ResourceRegistry::resource(HINSTANCE instance, HRSRC handle) const {
    if (handle == 0 || handle > handles_.size()) return nullptr;
    const Handle& h = handles_[handle - 1];
    return h.instance == instance ? h.resource : nullptr;
}

HGLOBAL ResourceRegistry::load(HINSTANCE instance, HRSRC handle) {
    const Resource* r = resource(instance, handle);
    if (!r) return 0;
    Handle& h = handles_[handle - 1];
    if (h.block) {
        ++h.loads;
        return h.block;
    }
    // A zero-sized resource still gets a block, so that LockResource has something to point at.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, r->data.empty() ? 1 : r->data.size());
    if (!block) return 0;
    FarPtr<void> p = GlobalLock(block);
    if (!r->data.empty())
        std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(r->data.size()), Access::Write),
                    r->data.data(), r->data.size());
    GlobalUnlock(block);
    h.block = block;
    h.loads = 1;
    return block;
}

bool ResourceRegistry::free(HGLOBAL block) {
    if (!block) return false;
    for (Handle& h : handles_) {
        if (h.resource && h.block == block) {
            if (--h.loads == 0) releaseBlock(h);
            return true;
        }
    }
    return false;
}

} // namespace win16::kernel
