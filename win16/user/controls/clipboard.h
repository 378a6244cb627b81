// The clipboard: its formats in the order they were set, each a global memory block that the system
// owns once it is set, or none yet for a format its owner renders when asked (WM_RENDERFORMAT), and
// the viewers told of every change. Open for one window at a time; EmptyClipboard frees the blocks and
// makes the opener the owner.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "user/controls/clipboard_viewers.h"
#include "win16/types.h"

namespace win16::user::controls {

class Clipboard {
  public:
    // Follows the windows of the installed user layer: their destruction and their freed handles.
    Clipboard();
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    BOOL open(HWND hwnd);
    // The viewers hear WM_DRAWCLIPBOARD when the contents changed while it was open.
    BOOL close();
    BOOL empty();
    // data 0 leaves the format for the owner to render when it is asked for.
    HANDLE set(UINT format, HANDLE data);
    // A format left to render is asked of its owner first.
    HANDLE get(UINT format);
    bool has(UINT format) const { return find(format) != nullptr; }
    INT count() const { return static_cast<INT>(formats_.size()); }
    // The format after `format` (0: the first) in the order they were set; 0 at the end.
    UINT next(UINT format) const;
    // The first of `wanted` on the clipboard; 0 when it is empty, -1 when it holds none of them.
    INT firstOf(std::span<const UINT> wanted) const;
    HWND owner() const { return owner_; }
    HWND openedBy() const { return openedBy_; }
    bool isOpen() const { return isOpen_; }
    ClipboardViewers& viewers() { return viewers_; }

    // The window is being destroyed: as the owner, it renders what it left to render
    // (WM_RENDERALLFORMATS); what it still leaves goes.
    void windowDestroying(HWND hwnd);
    // The window's handle is about to be freed and may soon name another window.
    void windowFreed(HWND hwnd);

    // For the edit control: the whole exchange of CF_TEXT, opening and closing on the way.
    bool putText(HWND hwnd, const std::string& text);
    // The CF_TEXT text up to its NUL or the end of its block; nothing when there is none.
    std::optional<std::string> takeText(HWND hwnd);

  private:
    struct Format {
        UINT format;
        HANDLE data; // 0 while the owner has still to render it
    };
    const Format* find(UINT format) const;
    Format* find(UINT format);
    void freeAll();
    // Drops what the owner left to render; true when something went.
    bool dropUnrendered();

    std::vector<Format> formats_;
    HWND owner_ = 0;
    HWND openedBy_ = 0;
    bool isOpen_ = false;
    bool changed_ = false;
    UINT rendering_ = 0; // the format its owner is rendering now
    ClipboardViewers viewers_;
    unsigned windowFreed_ = 0;
    std::function<void(HWND)> outerDestroying_; // the seam as it was, put back at the end
};

} // namespace win16::user::controls
