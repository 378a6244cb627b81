// One interface for the two ways the screen reaches a person: in memory (headless) or in a window.
#pragma once

#include <memory>
#include <string>

#include "display/input_sink.h"
#include "gdi/cursor_state.h"
#include "gdi/surface.h"

namespace win16::display {

enum class BackendKind { Headless, Sdl };
enum class BackendChoice { Automatic, Headless, Sdl };

// How much larger than the screen the window shows it: whole numbers only, so pixels stay square and
// crisp. kAutoScale: the largest that fits the display.
inline constexpr int kAutoScale = 0;
inline constexpr int kMaxScale = 4;

class ScreenBackend {
  public:
    virtual ~ScreenBackend() = default;

    virtual BackendKind kind() const = 0;
    void setInputSink(InputSink* sink) { sink_ = sink; }

    // Shows the framebuffer as it is now, with the cursor, when either changed since last time.
    virtual void present() = 0;
    // Hands pending input to the sink, waiting up to timeoutMs for the first event (0: no wait).
    // Answers whether any event arrived.
    virtual bool pumpEvents(int timeoutMs) = 0;

    // The framebuffer (without the cursor) as a PNG file.
    bool snapshot(const std::string& path, std::string& error) const;

    // The cursor to draw: its shape and whether it shows come from `cursor` (the GDI's), which must
    // outlive the backend. Until one is given the standard arrow shows.
    void followCursor(const gdi::CursorState* cursor) {
        cursor_ = cursor ? cursor : &arrow_;
        cursorChanged_ = true;
    }
    // Where the runtime draws the cursor (SetCursorPos, scripted input) until the real mouse moves it
    // again. The person's own pointer is never taken from them.
    void setCursorPosition(int x, int y) {
        cursorX_ = x;
        cursorY_ = y;
        cursorChanged_ = true;
    }
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }

    // The title of the host's window (ANSI, as programs' titles are); headless it is only kept.
    void setTitle(const std::string& title) {
        if (title == title_) return;
        title_ = title;
        titleChanged();
    }
    const std::string& title() const { return title_; }

  protected:
    explicit ScreenBackend(gdi::Surface& screen) : screen_(screen) {}
    virtual void titleChanged() {}

    gdi::Surface& screen_;
    InputSink* sink_ = nullptr;
    gdi::CursorState arrow_;
    const gdi::CursorState* cursor_ = &arrow_;
    bool cursorChanged_ = true;
    int cursorX_ = 0;
    int cursorY_ = 0;
    std::string title_ = "win16";
};

// Headless: nothing is shown and no input arrives except what the session's script puts in.
std::unique_ptr<ScreenBackend> CreateHeadlessBackend(gdi::Surface& screen);
// A window at `scale` (1 to kMaxScale, or kAutoScale); empty with `error` set when no display can be
// opened.
std::unique_ptr<ScreenBackend> CreateSdlBackend(gdi::Surface& screen, int scale, std::string& error);
// Automatic: SDL2 when a display is there, headless otherwise. Sdl fails (empty, `error` set) when no
// display opens; Headless always succeeds.
std::unique_ptr<ScreenBackend> CreateBackend(BackendChoice choice, gdi::Surface& screen, int scale,
                                             std::string& error);

} // namespace win16::display
