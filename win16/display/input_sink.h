// Raw input as the hardware gives it, before it becomes messages: the session connects a backend to the
// window manager's system queue through this interface.
#pragma once

#include <string_view>

#include "win16/types.h"

namespace win16::display {

enum class MouseButton { Left, Right, Middle };

struct KeyEvent {
    BYTE virtualKey = 0; // Windows VK_ code
    BYTE scanCode = 0;   // PC set 1
    bool extended = false;
    bool down = true;
    bool repeat = false; // held down: the key was already down
};

class InputSink {
  public:
    virtual ~InputSink() = default;
    // Positions are screen pixels of the framebuffer, whatever the window's scale.
    virtual void mouseMoved(int x, int y) = 0;
    virtual void mouseButton(MouseButton button, bool down, int x, int y) = 0;
    virtual void key(const KeyEvent& event) = 0;
    // Characters typed, in the ANSI character set, for sinks that want them as well as the keys.
    virtual void typed(std::string_view) {}
    // The user closed the window.
    virtual void quitRequested() = 0;
};

} // namespace win16::display
