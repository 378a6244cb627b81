// The list of an MDI client's children at the end of the frame's window menu: a separator, then
// "&1 Title" ... "&9 Title" with the ids from idFirstChild, the active one checked, and
// "&More Windows..." when there are more than nine.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::user::mdi {

class WindowMenuList {
  public:
    static constexpr int kListed = 9;

    WindowMenuList(HMENU menu, UINT firstId) : menu_(menu), firstId_(firstId) {}

    HMENU menu() const { return menu_; }
    UINT firstId() const { return firstId_; }
    UINT moreWindowsId() const { return firstId_ + kListed; }

    // Writes the list for children (in id order) with active checked; 0 for none.
    void show(const std::vector<HWND>& children, HWND active);
    // Takes the list out of the menu it is in.
    void clear();
    // Moves the list to another menu (0: none).
    void moveTo(HMENU menu, const std::vector<HWND>& children, HWND active);

  private:
    HMENU menu_;
    UINT firstId_;
    bool separator_ = false; // whether the separator before the list is ours
};

// "&3 Title" for the child at index 2.
std::string ListEntryText(int index, const std::string& title);

} // namespace win16::user::mdi
