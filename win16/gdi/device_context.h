// A device context: where drawing goes (the screen or a memory bitmap), which part of it may be touched,
// and the selected objects and attributes that SaveDC and RestoreDC keep.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "gdi/window_surfaces.h"
#include "win16/gdi.h"

namespace win16::gdi {

// Information: a DC that only answers questions about its device (CreateIC); nothing is drawn.
enum class DcKind { Screen, Window, Memory, Printer, Information };

class PrinterDevice;

struct DcAttributes {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
    bool paletteBackground = false; // SelectPalette's forceBackground
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    std::optional<Region> clip; // the program's clip region, in device coordinates
};

class DeviceContext {
  public:
    static constexpr std::size_t kMaxSavedStates = 256;

    DeviceContext();
    ~DeviceContext();

    DcKind kind = DcKind::Screen;
    HWND hwnd = 0;
    WindowArea area = WindowArea::Client;
    Children children = Children::Drawn;
    std::optional<Region> paintClip; // BeginPaint's update region, in screen coordinates
    DcAttributes attr;
    std::vector<DcAttributes> saved;
    std::unique_ptr<PrinterDevice> printer; // Printer DCs and printer information contexts

    // Where device (0, 0) lies on the target surface and the device area's extent.
    Box deviceBox;
    // The visible part of the device area on the surface, valid while visGeneration matches the GDI's.
    Region visible;
    uint64_t visGeneration = ~0ull;
    // visible narrowed by attr.clip; rebuilt when either changes.
    Region clip;
    bool clipValid = false;
    void clipChanged() { clipValid = false; }

    // Logical to device: MM_TEXT, so only the two origins move things.
    int toDeviceX(int x) const { return x - attr.windowOrg.x + attr.viewportOrg.x; }
    int toDeviceY(int y) const { return y - attr.windowOrg.y + attr.viewportOrg.y; }
    // Logical to surface.
    int toSurfaceX(int x) const { return toDeviceX(x) + deviceBox.left; }
    int toSurfaceY(int y) const { return toDeviceY(y) + deviceBox.top; }
    Box toSurface(const Box& logical) const;
};

} // namespace win16::gdi
