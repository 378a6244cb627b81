// The resources of each module instance: images attached by HINSTANCE, FindResource handles, and the
// far copies LoadResource makes. A resource's far copy is a GMEM_DDESHARE block, so it belongs to the
// module rather than the task that loaded it; loading the same resource again gives the same block.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kernel/resource_image.h"
#include "win16/farptr.h"

namespace win16::kernel {

class ResourceRegistry {
  public:
    // Copies and checks the image; false (and `error` says why) for a bad image. Replaces an image
    // attached to the same instance before.
    bool attach(HINSTANCE instance, std::span<const BYTE> bytes, std::string* error = nullptr);
    // Forgets the instance's image and frees the far copies made from it.
    void detach(HINSTANCE instance);

    const Resource* find(HINSTANCE instance, const ResourceName& type, const ResourceName& name) const;
    // The text of a string-table entry; nothing for a missing id (or an empty text, as Windows has it).
    std::optional<std::string_view> string(HINSTANCE instance, WORD id) const;
    // The bitmap of an icon resource's best image (32 by 32 in 16 colours when it has one).
    std::span<const BYTE> iconImage(HINSTANCE instance, const ResourceName& name) const;

    HRSRC findHandle(HINSTANCE instance, const ResourceName& type, const ResourceName& name);
    const Resource* resource(HINSTANCE instance, HRSRC handle) const;
    // A locked-once-per-load far copy; 0 when the handle is bad or memory is short.
    HGLOBAL load(HINSTANCE instance, HRSRC handle);
    // Drops one load; the block is freed with the last. False when `block` came from no load.
    bool free(HGLOBAL block);

  private:
    struct Module {
        std::vector<BYTE> bytes;
        ResourceImage image;
    };
    struct Handle {
        HINSTANCE instance = 0;
        const Resource* resource = nullptr; // null: a free slot
        HGLOBAL block = 0;
        unsigned loads = 0;
    };
    void releaseBlock(Handle& h);

    std::map<HINSTANCE, std::unique_ptr<Module>> modules_;
    std::vector<Handle> handles_; // HRSRC n is handles_[n - 1]
};

} // namespace win16::kernel
