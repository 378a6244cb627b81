#include "gdi/surface.h"

#include <stdexcept>

namespace win16::gdi {

Surface::Surface(int width, int height, Pixel fill) : width_(width), height_(height) {
    if (width < 0 || height < 0 || width > 8192 || height > 8192) throw std::invalid_argument("surface size");
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

} // namespace win16::gdi
