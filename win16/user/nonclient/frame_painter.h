// Windows 3.1's look for the non-client area: borders and frames, the caption in the active or inactive
// colours with the window's text, the system-menu box, the minimize, maximize and restore buttons, the
// menu bar's place, the scroll bars, and a minimized window's icon.
#pragma once

#include "user/nonclient/nonclient.h"
#include "user/windows/user_layer.h"

namespace win16::user {

enum class CaptionButton : BYTE { Minimize, Maximize, Restore };

// Paints every part of hwnd's frame through a window DC.
void PaintFrame(User& u, HWND hwnd, bool active, const gdi::Region* clip = nullptr);

// A caption button's face: raised, or sunk while held down.
enum class ButtonFace : bool { Raised, Pressed };

// Paints one caption button (window DC coordinates).
void PaintCaptionButton(HDC dc, const RECT& box, CaptionButton button, ButtonFace face);

// Paints the system-menu box (window DC coordinates).
void PaintSystemMenuBox(HDC dc, const RECT& box);

// The button a caption box shows for this window: restore on a maximized window's maximize box.
CaptionButton ButtonAt(const Window& w, INT hit);

// An icon's background: what lies behind it, the desktop or the parent's background (an MDI client).
// Answers TRUE, the background being erased.
LRESULT EraseIconBackground(User& u, HWND hwnd, HDC dc);

// Whether hwnd is an icon its class draws: it is erased with WM_ICONERASEBKGND and painted with
// WM_PAINTICON (wParam TRUE), whose defaults show the desktop and the class icon.
bool PaintsClassIcon(User& u, HWND hwnd);

struct PaintMessage {
    UINT message;
    WPARAM wParam;
};
// The painting message a window due for painting gets, and the one that erases its background.
PaintMessage PaintMessageFor(User& u, HWND hwnd);
UINT EraseMessageFor(User& u, HWND hwnd);

// WM_PAINTICON's default: the class icon painted in the update region.
void PaintIconWindow(User& u, HWND hwnd);

// Whether the frame shows as active: what the last WM_NCACTIVATE said.
bool IsFrameActive(User& u, HWND hwnd);
void SetFrameActive(User& u, HWND hwnd, bool active);
void ForgetFrame(User& u, HWND hwnd);

} // namespace win16::user
