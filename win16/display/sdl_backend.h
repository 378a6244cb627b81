// The SDL2 window: shows the framebuffer at a whole-number scale, draws the cursor over it, and turns the
// real mouse and keyboard into raw input for the sink.
#pragma once

#include <cstdint>
#include <vector>

#include "display/screen_backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace win16::display {

class SdlBackend : public ScreenBackend {
  public:
    // Throws std::runtime_error with SDL's reason when no window can be made. `scale` is 1 to kMaxScale
    // or kAutoScale.
    SdlBackend(gdi::Surface& screen, int scale);
    ~SdlBackend() override;

    BackendKind kind() const override { return BackendKind::Sdl; }
    void present() override;
    bool pumpEvents(int timeoutMs) override;
    // The native window, for tests that drive it from outside (an X11 Window id under X).
    unsigned long nativeWindow() const;
    int scale() const { return scale_; }

  private:
    void dispatch(const SDL_Event& e);
    void titleChanged() override;

    int scale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    gdi::Surface frame_; // framebuffer plus cursor, as uploaded
    uint64_t shownGeneration_ = ~0ull;
    uint64_t shownCursor_ = ~0ull;
};

} // namespace win16::display
