// The icons of a module's compiled resources: its icon groups in the order of its resource script, and
// the image each one picks. The image is checked as a whole before anything is taken from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gdi/gdi_objects.h"
#include "kernel/resource_image.h"

namespace win16::gdi {

class ModuleIcons {
  public:
    // Nothing, and `error` says why, for a bad image. The bytes must outlive the result.
    static std::optional<ModuleIcons> read(std::span<const BYTE> bytes, std::string& error);

    std::size_t count() const { return groups_.size(); }
    // The image group `index` picks; nothing for an index past the last or a bad group or image.
    std::optional<IconObject> icon(std::size_t index, std::string& error) const;

  private:
    explicit ModuleIcons(kernel::ResourceImage image);

    kernel::ResourceImage image_;
    std::vector<std::size_t> groups_; // indexes into the image's resources
};

} // namespace win16::gdi
