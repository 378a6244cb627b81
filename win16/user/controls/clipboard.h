// The clipboard: one set of formats, each a global memory block that the system owns once it is set,
// open for one window at a time. EmptyClipboard frees the blocks and makes the opener the owner.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "win16/types.h"

namespace win16::user::controls {

class Clipboard {
  public:
    ~Clipboard();
    BOOL open(HWND hwnd);
    BOOL close();
    BOOL empty();
    HANDLE set(UINT format, HANDLE data);
    HANDLE get(UINT format) const;
    bool has(UINT format) const { return formats_.count(format) != 0; }
    INT count() const { return static_cast<INT>(formats_.size()); }
    // The format after `format` (0: the first); 0 at the end.
    UINT next(UINT format) const;
    HWND owner() const { return owner_; }
    HWND openedBy() const { return openedBy_; }
    bool isOpen() const { return isOpen_; }

    // For the edit control: the whole exchange of CF_TEXT, opening and closing on the way.
    bool putText(HWND hwnd, const std::string& text);
    // The CF_TEXT text up to its NUL or the end of its block; nothing when there is none.
    std::optional<std::string> takeText(HWND hwnd);

  private:
    void freeAll();

    std::map<UINT, HANDLE> formats_;
    HWND owner_ = 0;
    HWND openedBy_ = 0;
    bool isOpen_ = false;
};

} // namespace win16::user::controls
