#include "display/screen_backend.h"

#include <cstdlib>

#include "gdi/png_writer.h"

namespace win16::display {

namespace {

class HeadlessBackend : public ScreenBackend {
  public:
    explicit HeadlessBackend(gdi::Surface& screen) : ScreenBackend(screen) {}
    BackendKind kind() const override { return BackendKind::Headless; }
    void present() override {}
    bool pumpEvents(int) override { return false; }
};

bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

bool ScreenBackend::snapshot(const std::string& path, std::string& error) const {
    return gdi::WritePng(screen_, path, error);
}

std::unique_ptr<ScreenBackend> CreateHeadlessBackend(gdi::Surface& screen) {
    return std::make_unique<HeadlessBackend>(screen);
}

std::unique_ptr<ScreenBackend> CreateBackend(BackendChoice choice, gdi::Surface& screen, int scale,
                                             std::string& error) {
    if (choice == BackendChoice::Headless) return CreateHeadlessBackend(screen);
    if (choice == BackendChoice::Automatic && !DisplayPresent()) return CreateHeadlessBackend(screen);
    auto sdl = CreateSdlBackend(screen, scale, error);
    if (sdl || choice == BackendChoice::Sdl) return sdl;
    error.clear();
    return CreateHeadlessBackend(screen);
}

} // namespace win16::display
