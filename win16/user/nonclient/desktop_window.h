// The desktop: the background behind every window in Windows 3.1's colour, the titles under icons, the
// frames' active look, and the seam through which the menus draw and track the menu bar and the system
// menu. The System owns one after the user layer and installs it; without one, frames still paint and
// the desktop is left as it is.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "gdi/region.h"
#include "user/nonclient/icon_titles.h"
#include "user/windows/user_layer.h"

namespace win16::user {

// Filled by the menus. Every member may be empty: the frame then leaves the menu bar blank and the
// menu commands do nothing.
struct MenuSeam {
    // Paints hwnd's menu bar in `bar` (window DC coordinates, without the line below it).
    std::function<void(HWND hwnd, HDC dc, const RECT& bar)> paintMenuBar;
    // SC_MOUSEMENU (lParam: the screen point) and SC_KEYMENU (lParam: the character, 0 for Alt alone).
    std::function<void(HWND hwnd, UINT command, LPARAM lParam)> trackMenuBar;
    // Opens hwnd's system menu under its box (a click on the box, Alt+Space, a click on an icon).
    std::function<void(HWND hwnd)> trackSystemMenu;
};

class Desktop {
  public:
    // Installs itself as the current desktop; destroying it puts back the one it replaced.
    explicit Desktop(User& user);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    static Desktop* tryCurrent() { return current_; }

    MenuSeam& menus() { return menus_; }

    // Repaints what windows uncovered since the last call, and the icon titles that changed. Answers
    // whether it painted anything. The host calls it whenever the tasks have run.
    bool paint();
    // The whole desktop paints again at the next paint().
    void invalidate();
    // box paints again at the next paint() where no window covers it: a window that shrank, moved or
    // went before any paint saw it cover box leaves no trace there either.
    void damage(const gdi::Box& box);

    // Alt pressed and let go with no other key between opens the menu bar.
    bool altAlone = false;
    // While Alt stays down, Alt+Tab walks down the Z order it found at the first press.
    std::vector<HWND> tabOrder;
    std::size_t tabStep = 0;

    bool frameActive(HWND hwnd) const { return activeFrames_.contains(hwnd); }
    void setFrameActive(HWND hwnd, bool active);

  private:
    // The rectangles of the visible top-level windows into boxes: what they cover is a function of
    // these alone, so paint() works out the region only when they changed. Answers whether one of them
    // is an icon.
    bool collectCovering(std::vector<gdi::Box>& boxes) const;

    User& user_;
    Desktop* previous_;
    MenuSeam menus_;
    std::set<HWND> activeFrames_;
    gdi::Region covered_;                             // what the top-level windows covered at the last paint
    std::vector<gdi::Box> coveringBoxes_, nextBoxes_; // the windows of covered_, and this paint's
    std::vector<IconTitle> titles_;
    gdi::Region damage_;
    static Desktop* current_;
};

} // namespace win16::user
