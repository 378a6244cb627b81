// Menus as the window manager keeps them: a table of menu objects named by small reusable handles, each
// a list of items (commands, popups, separators) with Windows 3.1's state flags. The menu bar, popups,
// tracking and the API functions all work on this model.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

// What a bitmap item of a menu bar draws when the system put it there: a maximized MDI child's
// system-menu box and restore button, drawn with the frame's own glyphs.
enum class BarGlyph : BYTE { None, SystemMenu, Restore };

struct MenuItem {
    UINT flags = 0; // MF_ state and kind bits, MF_POPUP and MF_SEPARATOR included
    WORD id = 0;    // the command; 0 for a separator
    HMENU popup = 0;
    std::string text;
    DWORD data = 0; // owner-draw item data
    RECT rect{};    // where the item was last laid out, in its bar or popup window
    BarGlyph glyph = BarGlyph::None;
    // SetMenuItemBitmaps: drawn in the check mark's place when unchecked and when checked; 0 for the
    // standard look.
    HBITMAP uncheckedBitmap = 0, checkedBitmap = 0;

    bool isPopup() const { return popup != 0; }
    bool isSeparator() const { return (flags & 0x0800) != 0; } // MF_SEPARATOR
    bool isOwnerDraw() const { return (flags & 0x0100) != 0; } // MF_OWNERDRAW
    bool selectable() const { return !isSeparator() && !(flags & 0x0003); }
    // The letter after '&' in the text, upper case; 0 for none.
    char mnemonic() const;
    // The COLOR_ index its text is drawn in; a greyed item stays grey under the highlight, so that it
    // never looks choosable.
    int textColor() const;
};

struct Menu {
    HMENU handle = 0;
    bool popupMenu = false;  // made by CreatePopupMenu or a template's POPUP
    bool systemMenu = false; // a window's copy of the system menu
    std::vector<MenuItem> items;
    INT width = 0, height = 0; // popup size from the last layout
    // As a bar: each item's width as last measured, with the texts it was measured for.
    struct BarWidths {
        std::vector<std::string> texts;
        std::vector<BarGlyph> glyphs;
        std::vector<INT> widths;
    } barWidths;
};

// Where an item was found: its menu and its position there.
struct MenuItemRef {
    Menu* menu = nullptr;
    std::size_t pos = 0;
    explicit operator bool() const { return menu != nullptr; }
    MenuItem& item() const { return menu->items[pos]; }
};

class MenuTable {
  public:
    // A new empty menu; 0 when every handle is taken.
    HMENU create(bool popup);
    Menu* find(HMENU handle);
    // Ends a menu and the popups it holds.
    void destroy(HMENU handle);

    // MF_BYPOSITION: the item at position id of menu; else the first item with command id, searched
    // through the popups as well.
    MenuItemRef locate(HMENU menu, UINT id, UINT flags);

    std::size_t size() const { return menus_.size(); }

  private:
    MenuItemRef byCommand(Menu& menu, UINT id, int depth);

    static constexpr WORD kFirst = 0x0100; // apart from small numbers a program may pass by mistake
    static constexpr std::size_t kMaxMenus = 8192;
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus_;
    HMENU next_ = kFirst;
};

} // namespace win16::user
