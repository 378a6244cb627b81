// The titles under minimized windows: where each lies on the desktop and how it is drawn. The desktop
// paints them, since they lie outside the icon's own window.
#pragma once

#include <string>
#include <vector>

#include "user/windows/user_layer.h"

namespace win16::user {

struct IconTitle {
    HWND hwnd = 0;
    RECT rect{}; // screen coordinates
    std::string text;
    bool active = false;
    bool wrap = true; // onto more lines, or one line only
    INT room = 0;     // the widest the text may be; with the text and wrap, what its size follows from
    friend bool operator==(const IconTitle& a, const IconTitle& b) {
        return a.hwnd == b.hwnd && a.rect.left == b.rect.left && a.rect.top == b.rect.top &&
               a.rect.right == b.rect.right && a.rect.bottom == b.rect.bottom && a.text == b.text &&
               a.active == b.active && a.wrap == b.wrap;
    }
};

// The titles of every visible minimized top-level window, bottom of the Z order first. A title whose
// text, wrap and room match one of `previous` takes that one's size without measuring it again: the
// title font is the session's stock font, whose face is chosen once.
std::vector<IconTitle> LayOutIconTitles(User& u, const std::vector<IconTitle>& previous = {});
// The same for the minimized children of parent (an MDI client), `active` showing as active.
std::vector<IconTitle> LayOutIconTitles(User& u, HWND parent, HWND active,
                                        const std::vector<IconTitle>& previous = {});

// Draws one title on a DC whose origin is the screen's.
void DrawIconTitle(HDC dc, const IconTitle& title);

} // namespace win16::user
