#include "display/sdl_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_syswm.h>

#include "display/key_map.h"

namespace win16::display {

namespace {

std::runtime_error SdlError(const char* what) {
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The largest whole scale at which the screen fits the part of the first display windows may use.
int FittingScale(const gdi::Surface& screen) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    int scale = std::min(usable.w / screen.width(), usable.h / screen.height());
    return std::clamp(scale, 1, kMaxScale);
}

} // namespace

SdlBackend::SdlBackend(gdi::Surface& screen, int scale)
    : ScreenBackend(screen), scale_(std::clamp(scale, 1, kMaxScale)),
      frame_(screen.width(), screen.height()) {
    // No GL for a window framebuffer: it is not needed to show one, and GL drivers hold memory past exit.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL asks the session bus about input methods. Without a bus (a bare X server, ssh -X) libdbus would
    // start a bus daemon of its own that outlives us, and keep memory it never frees; say there is none.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("SDL video");
    // SDL falls back to drivers that show nothing; a window nobody sees is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display to open a window on");
    }
    if (scale == kAutoScale) scale_ = FittingScale(screen);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               screen.width() * scale_, screen.height() * scale_, 0);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlError("SDL window");
    }
    // The software renderer: one upload and a whole-number stretch per frame needs no GPU, and it keeps
    // GL drivers (and what they hold on to) out of the process.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             screen.width(), screen.height())
                         : nullptr;
    if (!texture_) {
        std::runtime_error e = SdlError("SDL renderer");
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw e;
    }
    // Nearest-neighbour scaling keeps every scale crisp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    present();
}

SdlBackend::~SdlBackend() {
    SDL_StopTextInput();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL lets it release what it holds for the whole process.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

unsigned long SdlBackend::nativeWindow() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

void SdlBackend::titleChanged() {
    SDL_SetWindowTitle(window_, AnsiToUtf8(title_).c_str());
}

void SdlBackend::present() {
    if (shownGeneration_ == screen_.generation() && shownCursor_ == cursor_->generation() && !cursorChanged_)
        return;
    std::memcpy(frame_.row(0), screen_.row(0),
                static_cast<std::size_t>(screen_.width()) * screen_.height() * 4);
    if (cursor_->visible()) gdi::DrawCursor(frame_, cursor_->shape(), cursorX_, cursorY_);
    SDL_UpdateTexture(texture_, nullptr, frame_.row(0), frame_.width() * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    shownGeneration_ = screen_.generation();
    shownCursor_ = cursor_->generation();
    cursorChanged_ = false;
}

bool SdlBackend::pumpEvents(int timeoutMs) {
    SDL_Event e;
    bool any = false;
    if (timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e)) {
        dispatch(e);
        any = true;
        while (SDL_PollEvent(&e))
            dispatch(e);
    }
    return any;
}

void SdlBackend::dispatch(const SDL_Event& e) {
    auto clampX = [&](int x) { return std::clamp(x / scale_, 0, screen_.width() - 1); };
    auto clampY = [&](int y) { return std::clamp(y / scale_, 0, screen_.height() - 1); };
    switch (e.type) {
    case SDL_QUIT:
        if (sink_) sink_->quitRequested();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && sink_) sink_->quitRequested();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) shownGeneration_ = ~0ull;
        break;
    case SDL_MOUSEMOTION:
        cursorX_ = clampX(e.motion.x);
        cursorY_ = clampY(e.motion.y);
        cursorChanged_ = true;
        if (sink_) sink_->mouseMoved(cursorX_, cursorY_);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton b;
        if (e.button.button == SDL_BUTTON_LEFT)
            b = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            b = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            b = MouseButton::Middle;
        else
            break;
        cursorX_ = clampX(e.button.x);
        cursorY_ = clampY(e.button.y);
        cursorChanged_ = true;
        if (sink_) sink_->mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, cursorX_, cursorY_);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        auto code = MapSdlScancode(e.key.keysym.scancode, (e.key.keysym.mod & KMOD_NUM) != 0);
        if (!code || !sink_) break;
        KeyEvent k;
        k.virtualKey = code->virtualKey;
        k.scanCode = code->scanCode;
        k.extended = code->extended;
        k.down = e.type == SDL_KEYDOWN;
        k.repeat = e.key.repeat != 0;
        sink_->key(k);
        break;
    }
    case SDL_TEXTINPUT:
        if (sink_) {
            std::string ansi =
                Utf8ToAnsi(std::string_view(e.text.text, strnlen(e.text.text, sizeof e.text.text)));
            if (!ansi.empty()) sink_->typed(ansi);
        }
        break;
    default: break;
    }
}

std::unique_ptr<ScreenBackend> CreateSdlBackend(gdi::Surface& screen, int scale, std::string& error) {
    try {
        return std::make_unique<SdlBackend>(screen, scale);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace win16::display
