// What every drawing function starts with: the installed GDI, the DC behind a handle, its target surface
// and clip, and the DC's pen, brush and font as they are applied.
#pragma once

#include <memory>
#include <optional>

#include "gdi/device_context.h"
#include "gdi/font_engine.h"
#include "gdi/gdi_layer.h"
#include "gdi/painter.h"

namespace win16::gdi {

struct DcAccess {
    Gdi& gdi;
    DeviceContext& dc;
    Surface& surface;

    // A painter limited to the DC's clip, and optionally to a box in surface coordinates too.
    Painter painter() { return Painter(surface, gdi.clipOf(dc)); }
    Painter painter(const Box& within) { return Painter(surface, gdi.clipOf(dc), within); }

    const PenObject& pen();
    Pattern brush(HBRUSH brush);
    Pattern brush() { return brush(dc.attr.brush); }
    const RealizedFont& font();
    // The pixel a colour draws as here, through the DC's palette.
    Pixel color(COLORREF c) { return gdi.colorPixel(dc, c); }
};

// Empty for a bad handle, no GDI, or a memory DC without a bitmap.
std::optional<DcAccess> Access(HDC hdc);

// The ternary ROP that applies a binary one to a pattern (brush interiors follow the DC's ROP2).
BYTE Rop3FromRop2(int rop2);

} // namespace win16::gdi
