// What a maximized MDI child shows in its frame: the child's system menu at the left of the frame's menu
// bar, its restore button at the right, and the child's title in the frame's caption as
// "Frame - [Child]". One per MDI client; the items live only while a child is maximized and active.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16::user::mdi {

class MaximizedFrame {
  public:
    explicit MaximizedFrame(HWND frame);

    HWND child() const { return child_; }
    // Shows child (0: none) in the frame's bar and caption.
    void show(HWND child);
    // The frame's own title changed (DefFrameProc's WM_SETTEXT); the caption keeps the child's part.
    void setFrameTitle(const std::string& title);
    // The child's title changed.
    void childRenamed() { retitle(); }
    // The frame's menu is about to be replaced: the items go to the new one.
    void menuReplaced(HMENU menu);

  private:
    void addItems(HMENU menu);
    void removeItems();
    void retitle();

    HWND frame_;
    HWND child_ = 0;
    HMENU menu_ = 0; // the frame menu the items are in
    std::string frameTitle_;
};

} // namespace win16::user::mdi
