// ExtractIcon: the icons of a module that need not be running, as a shell shows its programs. The
// module's compiled resources are read through the module table and checked as a whole before any icon
// is taken from them.
#include <cstring>
#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "gdi/icon_image.h"
#include "kernel/kernel.h"
#include "kernel/resource_image.h"
#include "shellapi.h"
#include "win16/constants.h"

namespace gdi = win16::gdi;
namespace kernel = win16::kernel;

namespace {

constexpr std::size_t kMaxFileName = 260;
// The index that asks how many icons there are.
constexpr UINT kCountIcons = static_cast<UINT>(-1);

std::vector<const kernel::Resource*> GroupIcons(const kernel::ResourceImage& image) {
    std::vector<const kernel::Resource*> groups;
    for (const kernel::Resource& r : image.resources())
        if (r.type == kernel::ResourceName::number(RT_GROUP_ICON)) groups.push_back(&r);
    return groups;
}

} // namespace

HICON ExtractIcon(HINSTANCE, LPCSTR lpszExeFileName, UINT nIconIndex) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    if (!g || !k || !lpszExeFileName || IS_INTRESOURCE(lpszExeFileName)) return 0;
    const std::vector<BYTE> bytes =
        k->modules().resourceBytes(std::string_view(lpszExeFileName, strnlen(lpszExeFileName, kMaxFileName)));
    std::string error;
    auto image = kernel::ResourceImage::parse(bytes, error);
    if (!image) return 0;
    const std::vector<const kernel::Resource*> groups = GroupIcons(*image);
    if (nIconIndex == kCountIcons) return static_cast<HICON>(groups.size());
    if (nIconIndex >= groups.size()) return 0;
    auto id = gdi::PickGroupIcon(groups[nIconIndex]->data, error);
    if (!id) return 0;
    const kernel::Resource* picture =
        image->find(kernel::ResourceName::number(RT_ICON), kernel::ResourceName::number(*id));
    if (!picture) return 0;
    auto icon = gdi::ReadIconImage(picture->data, error);
    return icon ? g->handles().add(std::move(*icon)) : 0;
}
