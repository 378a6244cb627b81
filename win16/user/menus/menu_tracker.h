// The menu loop: tracking a menu bar, a system menu or a popup with the mouse and the keyboard until a
// command is chosen or the menu is left. It runs its own message loop (WH_MSGFILTER with MSGF_MENU,
// WM_ENTERIDLE to the owner when the queue is empty) and tells the owner what happens with
// WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT (ending with the 0xFFFF one) and WM_MENUCHAR; the choice
// arrives as a posted WM_COMMAND, or WM_SYSCOMMAND from the system menu.
#pragma once

#include <optional>

#include <vector>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

class MenuTracker {
  public:
    explicit MenuTracker(HWND owner);
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // SC_MOUSEMENU (lParam: the screen point) or SC_KEYMENU (lParam: the character, 0 for Alt or F10).
    void trackBar(UINT command, LPARAM lParam);
    void trackSystemMenu();
    // TrackPopupMenu: the menu's top-left corner at `at`.
    bool trackPopup(HMENU menu, POINT at, bool rightButton);

  private:
    struct Level {
        HMENU menu = 0;
        HWND window = 0;
        int selected = -1;
    };
    enum class Target { None, Bar, Popup };
    struct Hit {
        Target target = Target::None;
        std::size_t level = 0;
        int index = -1;
    };

    bool begin(HMENU first);
    void loop();
    void finish();
    void onMouse(const MSG& msg);
    void onKey(MSG& msg);
    bool onChar(char ch); // false when the character named no item
    Hit hitTest(POINT screen);

    void selectBar(int index, bool mouse);
    void openBarPopup(bool selectFirst);
    void openPopup(HMENU menu, int indexInParent, POINT at, bool selectFirst,
                   std::optional<INT> aboveY = std::nullopt);
    void closePopupsFrom(std::size_t level);
    void selectInPopup(std::size_t level, int index, bool mouse);
    void moveInPopup(int step);
    void moveBar(int step);
    void choose(HMENU menu, int index, bool mouse);
    void sendSelect(HMENU menu, int index, bool mouse);
    void setHilite(HMENU menu, int index, bool on);
    HMENU currentMenu() const;

    HWND owner_;
    HMENU bar_ = 0; // the bar being tracked; 0 for a system menu or a popup alone
    int barSelected_ = -1;
    bool system_ = false;
    bool rightButton_ = false;
    bool buttonHeld_ = false;
    bool sawMouse_ = false;
    std::vector<Level> popups_;
    bool done_ = false;
    bool chosen_ = false;
    WORD command_ = 0;
};

// Standard system-menu items, grayed to suit the window's state and style.
void FillSystemMenu(HMENU menu);
void GraySystemMenu(HWND hwnd, HMENU menu);

} // namespace win16::user
