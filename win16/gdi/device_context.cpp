#include "gdi/device_context.h"

#include <utility>

#include "gdi/printer_device.h"

namespace win16::gdi {

DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

Box DeviceContext::toSurface(const Box& logical) const {
    Box b{toSurfaceX(logical.left), toSurfaceY(logical.top), toSurfaceX(logical.right),
          toSurfaceY(logical.bottom)};
    if (b.left > b.right) std::swap(b.left, b.right);
    if (b.top > b.bottom) std::swap(b.top, b.bottom);
    return b;
}

} // namespace win16::gdi
