// The drawing objects a handle can name. Fonts hold their realisation; icons live here too, as they
// are drawn only through GDI.
#pragma once

#include <memory>
#include <variant>

#include "gdi/palette_object.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "win16/gdi.h"

namespace win16::gdi {

class RealizedFont;
class DeviceContext;

struct PenObject {
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushObject {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
};

struct FontObject {
    LOGFONT log{};
    std::shared_ptr<const RealizedFont> font;
};

struct BitmapObject {
    std::shared_ptr<Surface> surface;
    HDC selectedInto = 0; // a bitmap is selected into one memory DC at a time
    int bitsPixel = 32;
};

struct RegionObject {
    Region region;
};

// An icon or a cursor: colour image and AND mask, drawn as (screen AND mask) XOR image. A cursor's hot
// spot is the pixel that lies on the pointer's position.
struct IconObject {
    int width = 32;
    int height = 32;
    int hotX = 0;
    int hotY = 0;
    std::vector<Pixel> image;
    std::vector<uint8_t> mask; // 1 keeps the screen pixel
};

using GdiObject = std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject, IconObject,
                               PaletteObject, std::unique_ptr<DeviceContext>>;

} // namespace win16::gdi
