// The GDI layer's state: the screen, the handle table, the fonts and the link to the windows. The System
// owns one and installs it (a test fixture may install its own); the API functions reach it through
// current().
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <span>

#include "gdi/cursor_state.h"
#include "gdi/device_context.h"
#include "gdi/handle_table.h"
#include "gdi/region.h"
#include "gdi/spooler.h"
#include "gdi/surface.h"
#include "gdi/system_notices.h"
#include "gdi/system_palette.h"
#include "gdi/window_surfaces.h"

namespace win16::gdi {

class FontEngine;

// A true-colour screen shows every RGB colour; a palette screen shows 256 at a time, from the system
// palette, and programs get other colours by realizing palettes.
enum class ScreenColors { TrueColor, Palette };

class Gdi {
  public:
    explicit Gdi(int screenWidth = 640, int screenHeight = 480,
                 ScreenColors colors = ScreenColors::TrueColor);
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    // The installed GDI; throws std::logic_error when there is none.
    static Gdi& current();
    static Gdi* tryCurrent() { return current_; }

    Surface& screen() { return *screen_; }
    HandleTable& handles() { return handles_; }
    FontEngine& fonts() { return *fonts_; }

    // ---- the seam to the window manager ----
    void setWindowSurfaces(WindowSurfaces* surfaces) {
        surfaces_ = surfaces;
        windowsChanged();
    }
    WindowSurfaces* windowSurfaces() const { return surfaces_; }
    // Windows moved, were shown, hidden, raised or destroyed: every open window DC works out its visible
    // region again before it next draws.
    void windowsChanged() { ++windowsGeneration_; }
    uint64_t windowsGeneration() const { return windowsGeneration_; }
    // A DC for a window's client area or whole window. `clip`, in screen coordinates, narrows it further
    // (BeginPaint passes the update region). 0 when hwnd is not a window.
    HDC openWindowDC(HWND hwnd, WindowArea area, Children children, std::optional<Region> clip = {});
    // Ends a DC from GetDC, GetWindowDC or openWindowDC. False for any other handle.
    bool releaseDC(HDC hdc);
    // The surface and clip that drawing through hdc touches (surface coordinates); nullptr for a bad
    // handle. The region is worked out again when windows changed.
    DeviceContext* dc(HDC hdc);
    const Region& clipOf(DeviceContext& dc);
    Surface* targetOf(const DeviceContext& dc);

    // ---- the seam to the windows for palettes and the print queue ----
    void setSystemNotices(SystemNotices* notices) { notices_ = notices; }
    SystemNotices* systemNotices() const { return notices_; }

    // ---- colours and palettes ----
    bool paletteScreen() const { return systemPalette_ != nullptr; }
    // nullptr on a true-colour screen.
    SystemPalette* systemPalette() { return systemPalette_.get(); }
    // The pixel a colour (RGB, PALETTEINDEX or PALETTERGB) draws as through a DC, after its palette.
    Pixel colorPixel(const DeviceContext& dc, COLORREF color);
    // System palette entries changed under pixels already on the screen: those pixels show the new colours.
    void recolorScreen(const std::vector<int>& systemIndexes);

    // ---- printing ----
    Spooler& spooler() { return spooler_; }

    // ---- stock objects, system colours ----
    HGDIOBJ stockObject(int index) const;
    COLORREF sysColor(int index) const;
    void setSysColor(int index, COLORREF color);
    HBRUSH sysColorBrush(int index) const;
    // Once SetSysColors has changed the colours, the windows learn of it through the notices.
    void sysColorsChanged() const {
        if (notices_) notices_->sysColorsChanged();
    }

    // ---- system metrics that settings change ----
    // The width of an icon's cell on the desktop (SM_CXICONSPACING), never narrower than an icon.
    INT iconSpacing() const { return iconSpacing_; }
    void setIconSpacing(INT pixels) { iconSpacing_ = std::max<INT>(pixels, kIconSize); }
    static constexpr INT kIconSize = 32;
    // The others that SystemParametersInfo changes. The sizing border is `border` window borders wide
    // plus one (SM_CXFRAME).
    struct MetricSettings {
        INT border = 3;
        INT doubleClickWidth = 4;
        INT doubleClickHeight = 4;
        INT iconVerticalSpacing = 72;
        bool swapButtons = false;
        bool menuDropRight = false;
    };
    MetricSettings& metricSettings() { return metricSettings_; }
    const MetricSettings& metricSettings() const { return metricSettings_; }

    // ---- resources: where LoadIcon finds a program's icons ----
    // Answers the bytes of resource `name` of `type` (RT_ values) in the module of `instance`.
    using ResourceLookup =
        std::function<std::optional<std::span<const BYTE>>(HINSTANCE instance, LPCSTR name, WORD type)>;
    void setResourceLookup(ResourceLookup lookup) { resourceLookup_ = std::move(lookup); }
    const ResourceLookup& resourceLookup() const { return resourceLookup_; }

  private:
    void createStockObjects();
    void refreshVisible(DeviceContext& dc);

    static Gdi* current_;
    Gdi* previous_;
    std::unique_ptr<Surface> screen_;
    HandleTable handles_;
    std::unique_ptr<FontEngine> fonts_;
    std::unique_ptr<SystemPalette> systemPalette_;
    SystemNotices* notices_ = nullptr;
    Spooler spooler_;
    WindowSurfaces* surfaces_ = nullptr;
    uint64_t windowsGeneration_ = 0;
    std::array<HGDIOBJ, 17> stock_{};
    std::array<COLORREF, 21> sysColors_{};
    INT iconSpacing_ = 75;
    MetricSettings metricSettings_;
    std::array<HBRUSH, 21> sysBrushes_{};
    ResourceLookup resourceLookup_;
    HBITMAP stockBitmap_ = 0;
    std::map<std::pair<HINSTANCE, std::string>, HICON> loadedIcons_;
    std::map<WORD, HCURSOR> standardCursors_;
    CursorState cursor_;

  public:
    // The cursor the screen shows, and the shared handles of the standard shapes (0 for an unknown id).
    CursorState& cursor() { return cursor_; }
    HCURSOR standardCursor(WORD id);
    // Makes the cursor of a handle the one shown; false when the handle names no icon or cursor.
    bool setCursor(HCURSOR cursor);

    // LoadIcon hands out one handle per icon: by instance and name ("#n" for numbers).
    std::map<std::pair<HINSTANCE, std::string>, HICON>& loadedIcons() { return loadedIcons_; }
    // The 1x1 bitmap a new memory DC starts with.
    HBITMAP stockBitmap() const { return stockBitmap_; }
};

// The brush of a system colour on the installed GDI, 0 without one. It is the only brush cache of the
// system colours: GDI owns the brushes, never deletes them and recolours them when a colour changes.
HBRUSH SystemBrush(int index);

} // namespace win16::gdi
