#include "gdi/module_icons.h"

#include "gdi/icon_image.h"
#include "win16/constants.h"

namespace win16::gdi {

std::optional<ModuleIcons> ModuleIcons::read(std::span<const BYTE> bytes, std::string& error) {
    auto image = kernel::ResourceImage::parse(bytes, error);
    if (!image) return std::nullopt;
    return ModuleIcons(std::move(*image));
}

ModuleIcons::ModuleIcons(kernel::ResourceImage image) : image_(std::move(image)) {
    const auto& resources = image_.resources();
    for (std::size_t i = 0; i < resources.size(); ++i)
        if (resources[i].type == kernel::ResourceName::number(RT_GROUP_ICON)) groups_.push_back(i);
}

std::optional<IconObject> ModuleIcons::icon(std::size_t index, std::string& error) const {
    if (index >= groups_.size()) return std::nullopt;
    auto id = PickGroupIcon(image_.resources()[groups_[index]].data, error);
    if (!id) return std::nullopt;
    const kernel::Resource* picture =
        image_.find(kernel::ResourceName::number(RT_ICON), kernel::ResourceName::number(*id));
    if (!picture) {
        error = "the group names an icon image that is not there";
        return std::nullopt;
    }
    return ReadIconImage(picture->data, error);
}

} // namespace win16::gdi
