#include "gdi/gdi_layer.h"

#include <cstdio>
#include <stdexcept>

#include "gdi/font_engine.h"
#include "gdi/printer_device.h"

namespace win16::gdi {

Gdi* Gdi::current_ = nullptr;

namespace {

// Windows 3.1's default colour scheme, by COLOR_ number.
constexpr COLORREF kDefaultColors[21] = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(192, 192, 192), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(255, 255, 255), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(255, 255, 255), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
};

} // namespace

Gdi::Gdi(int screenWidth, int screenHeight, ScreenColors colors)
    : previous_(current_),
      screen_(std::make_unique<Surface>(screenWidth, screenHeight, PixelFromColor(kDefaultColors[1]))),
      fonts_(std::make_unique<FontEngine>()),
      systemPalette_(colors == ScreenColors::Palette ? std::make_unique<SystemPalette>() : nullptr) {
    spooler_.setNotice([this](WORD jobsLeft) {
        if (notices_) notices_->spoolerStatus(jobsLeft);
    });
    for (std::size_t i = 0; i < sysColors_.size(); ++i)
        sysColors_[i] = kDefaultColors[i];
    createStockObjects();
    current_ = this;
}

Gdi::~Gdi() {
    if (current_ == this) current_ = previous_;
}

Gdi& Gdi::current() {
    if (!current_) throw std::logic_error("no GDI is installed");
    return *current_;
}

void Gdi::createStockObjects() {
    auto brush = [&](int index, UINT style, COLORREF c) {
        stock_[index] = handles_.add(BrushObject{style, c, 0}, HandleTable::Life::Stock);
    };
    auto pen = [&](int index, UINT style, COLORREF c) {
        stock_[index] = handles_.add(PenObject{style, 1, c}, HandleTable::Life::Stock);
    };
    auto font = [&](int index, LOGFONT lf) {
        stock_[index] = handles_.add(FontObject{lf, fonts_->realize(lf)}, HandleTable::Life::Stock);
    };
    brush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
    brush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
    brush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
    brush(NULL_BRUSH, BS_NULL, 0);
    pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    pen(NULL_PEN, PS_NULL, 0);

    LOGFONT fixed{};
    fixed.lfHeight = -13;
    fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::snprintf(fixed.lfFaceName, LF_FACESIZE, "Courier");
    LOGFONT oem = fixed;
    oem.lfHeight = 12;
    oem.lfCharSet = OEM_CHARSET;
    std::snprintf(oem.lfFaceName, LF_FACESIZE, "Terminal");
    LOGFONT systemFixed = fixed;
    systemFixed.lfHeight = 16;
    std::snprintf(systemFixed.lfFaceName, LF_FACESIZE, "Fixedsys");
    font(OEM_FIXED_FONT, oem);
    font(ANSI_FIXED_FONT, fixed);
    font(ANSI_VAR_FONT, FontEngine::dialogLogFont(8));
    font(SYSTEM_FONT, FontEngine::systemLogFont());
    stock_[DEVICE_DEFAULT_FONT] = stock_[SYSTEM_FONT];
    font(SYSTEM_FIXED_FONT, systemFixed);

    PaletteObject defaultPalette;
    for (const PALETTEENTRY& e : SystemPalette::StaticColors())
        defaultPalette.entries.push_back(e);
    stock_[DEFAULT_PALETTE] = handles_.add(std::move(defaultPalette), HandleTable::Life::Stock);

    BitmapObject one;
    one.surface = std::make_shared<Surface>(1, 1, 0);
    one.bitsPixel = 1;
    stockBitmap_ = handles_.add(std::move(one), HandleTable::Life::Stock);

    for (std::size_t i = 0; i < sysColors_.size(); ++i)
        sysBrushes_[i] = handles_.add(BrushObject{BS_SOLID, sysColors_[i], 0}, HandleTable::Life::Stock);
}

HGDIOBJ Gdi::stockObject(int index) const {
    if (index < 0 || index >= static_cast<int>(stock_.size())) return 0;
    return stock_[index];
}

COLORREF Gdi::sysColor(int index) const {
    if (index < 0 || index >= static_cast<int>(sysColors_.size())) return 0;
    return sysColors_[index];
}

void Gdi::setSysColor(int index, COLORREF color) {
    if (index < 0 || index >= static_cast<int>(sysColors_.size())) return;
    sysColors_[index] = color & 0x00FFFFFF;
    if (auto* b = handles_.get<BrushObject>(sysBrushes_[index])) b->color = sysColors_[index];
}

HBRUSH Gdi::sysColorBrush(int index) const {
    if (index < 0 || index >= static_cast<int>(sysBrushes_.size())) return 0;
    return sysBrushes_[index];
}

HBRUSH SystemBrush(int index) {
    const Gdi* g = Gdi::tryCurrent();
    return g ? g->sysColorBrush(index) : 0;
}

HCURSOR Gdi::standardCursor(WORD id) {
    if (auto it = standardCursors_.find(id); it != standardCursors_.end()) return it->second;
    auto shape = StandardCursor(id);
    if (!shape) return 0;
    HCURSOR h = handles_.add(std::move(*shape), HandleTable::Life::Stock);
    if (h) standardCursors_.emplace(id, h);
    return h;
}

bool Gdi::setCursor(HCURSOR cursor) {
    const IconObject* shape = handles_.get<IconObject>(cursor);
    if (!shape) return false;
    cursor_.setShape(*shape);
    return true;
}

HDC Gdi::openWindowDC(HWND hwnd, WindowArea area, Children children, std::optional<Region> clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->attr.pen = stock_[BLACK_PEN];
    dc->attr.brush = stock_[WHITE_BRUSH];
    dc->attr.font = stock_[SYSTEM_FONT];
    dc->attr.palette = stock_[DEFAULT_PALETTE];
    if (hwnd == 0) {
        dc->kind = DcKind::Screen;
    } else {
        if (!surfaces_ || !surfaces_->isWindow(hwnd)) return 0;
        dc->kind = DcKind::Window;
        dc->hwnd = hwnd;
        dc->area = area;
        dc->children = children;
        dc->paintClip = std::move(clip);
    }
    return handles_.add(std::move(dc));
}

bool Gdi::releaseDC(HDC hdc) {
    DeviceContext* dc = handles_.dc(hdc);
    if (!dc || dc->kind == DcKind::Memory) return false;
    // A document never ended leaves the queue with nothing printed.
    if (dc->printer && dc->printer->printing()) dc->printer->abortDoc(spooler_);
    return handles_.remove(hdc);
}

DeviceContext* Gdi::dc(HDC hdc) {
    return handles_.dc(hdc);
}

Surface* Gdi::targetOf(const DeviceContext& dc) {
    switch (dc.kind) {
    case DcKind::Screen:
    case DcKind::Window: return screen_.get();
    case DcKind::Memory: {
        auto* bitmap = handles_.get<BitmapObject>(dc.attr.bitmap);
        return bitmap ? bitmap->surface.get() : nullptr;
    }
    case DcKind::Printer: return dc.printer ? dc.printer->page() : nullptr;
    case DcKind::Information: break;
    }
    return nullptr;
}

Pixel Gdi::colorPixel(const DeviceContext& dc, COLORREF color) {
    const BYTE kind = static_cast<BYTE>(color >> 24);
    const COLORREF rgb = color & 0x00FFFFFF;
    const PaletteObject* palette = handles_.get<PaletteObject>(dc.attr.palette);
    if (!palette || palette->entries.empty()) palette = handles_.get<PaletteObject>(stock_[DEFAULT_PALETTE]);
    // Printers and memory DCs on a true-colour screen take palette colours as the RGB they stand for.
    const bool throughSystem = systemPalette_ && dc.kind != DcKind::Printer;
    std::size_t index = 0;
    if (kind == 1) {
        index = LOWORD(color) < palette->entries.size() ? LOWORD(color) : 0;
    } else if (kind == 2) {
        if (!throughSystem) return PixelFromColor(rgb);
        int best = 1 << 30;
        for (std::size_t i = 0; i < palette->entries.size(); ++i)
            if (int d = ColorDistance(palette->entries[i], rgb); d < best) {
                best = d;
                index = i;
            }
    } else {
        if (!throughSystem) return PixelFromColor(rgb);
        return systemPalette_->pixel(systemPalette_->nearestStatic(rgb));
    }
    const PALETTEENTRY& e = palette->entries[index];
    if (!throughSystem) return PixelFromColor(RGB(e.peRed, e.peGreen, e.peBlue));
    if (palette->mapped(systemPalette_->epoch())) return systemPalette_->pixel(palette->mapping[index]);
    // Not realized since the system palette was handed out again: the nearest colour there is.
    return systemPalette_->pixel(systemPalette_->nearestInUse(RGB(e.peRed, e.peGreen, e.peBlue)));
}

void Gdi::recolorScreen(const std::vector<int>& systemIndexes) {
    if (!systemPalette_ || systemIndexes.empty()) return;
    std::array<bool, SystemPalette::kSize> changed{};
    for (int i : systemIndexes)
        changed[static_cast<std::size_t>(i & 0xFF)] = true;
    Surface& s = *screen_;
    for (int y = 0; y < s.height(); ++y) {
        Pixel* row = s.row(y);
        for (int x = 0; x < s.width(); ++x)
            if (const int tag = PaletteTag(row[x]); tag != 0 && changed[static_cast<std::size_t>(tag)])
                row[x] = systemPalette_->pixel(tag);
    }
    s.touch();
}

void Gdi::refreshVisible(DeviceContext& dc) {
    switch (dc.kind) {
    case DcKind::Screen:
        dc.deviceBox = screen_->bounds();
        dc.visible = Region(dc.deviceBox);
        break;
    case DcKind::Memory:
    case DcKind::Printer:
    case DcKind::Information: {
        Surface* s = targetOf(dc);
        dc.deviceBox = s ? s->bounds() : Box{};
        dc.visible = Region(dc.deviceBox);
        break;
    }
    case DcKind::Window:
        if (!surfaces_ || !surfaces_->isWindow(dc.hwnd)) {
            dc.visible = Region();
            break;
        }
        dc.deviceBox =
            dc.area == WindowArea::Client ? surfaces_->clientBox(dc.hwnd) : surfaces_->windowBox(dc.hwnd);
        dc.visible = surfaces_->visibleRegion(dc.hwnd, dc.area, dc.children).intersect(screen_->bounds());
        if (dc.paintClip) dc.visible = dc.visible.intersect(*dc.paintClip);
        break;
    }
    dc.visGeneration = windowsGeneration_;
    dc.clipValid = false;
}

const Region& Gdi::clipOf(DeviceContext& dc) {
    if (dc.visGeneration != windowsGeneration_) refreshVisible(dc);
    if (!dc.clipValid) {
        dc.clip = dc.visible;
        if (dc.attr.clip) {
            Region own = *dc.attr.clip;
            own.offset(dc.deviceBox.left, dc.deviceBox.top);
            dc.clip = dc.clip.intersect(own);
        }
        dc.clipValid = true;
    }
    return dc.clip;
}

} // namespace win16::gdi
