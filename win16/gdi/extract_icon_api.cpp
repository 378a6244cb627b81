// ExtractIcon: the icons of a module that need not be running, as a shell shows its programs. The
// kernel's module table gives the module's compiled resources without starting it.
#include <cstring>
#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "gdi/module_icons.h"
#include "kernel/kernel.h"
#include "shellapi.h"

namespace gdi = win16::gdi;
namespace kernel = win16::kernel;

namespace {

constexpr std::size_t kMaxFileName = 260;
// The index that asks how many icons there are.
constexpr UINT kCountIcons = static_cast<UINT>(-1);

} // namespace

HICON ExtractIcon(HINSTANCE, LPCSTR lpszExeFileName, UINT nIconIndex) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    if (!g || !k || !lpszExeFileName || IS_INTRESOURCE(lpszExeFileName)) return 0;
    const std::vector<BYTE> bytes =
        k->modules().resourceBytes(std::string_view(lpszExeFileName, strnlen(lpszExeFileName, kMaxFileName)));
    std::string error;
    auto icons = gdi::ModuleIcons::read(bytes, error);
    if (!icons) return 0;
    if (nIconIndex == kCountIcons) return static_cast<HICON>(icons->count());
    auto icon = icons->icon(nIconIndex, error);
    return icon ? g->handles().add(std::move(*icon)) : 0;
}
