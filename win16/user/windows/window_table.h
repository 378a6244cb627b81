// Window handles and the window tree. Handles are small 16-bit values, reused as soon as a window has
// gone, so a stale handle can name a new window as on Windows 3.1.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "user/windows/window.h"

namespace win16::user {

class WindowTable {
  public:
    static constexpr WORD kFirstHandle = 0x2000;
    static constexpr WORD kStep = 4;
    static constexpr std::size_t kMaxWindows = (0xFF00 - kFirstHandle) / kStep;

    // A new window with a fresh handle; nullptr when none is left.
    Window* create();
    // Forgets the window; its handle goes back to the pool.
    void release(HWND hwnd);
    // nullptr for anything that is not a live window.
    Window* find(HWND hwnd) const {
        WORD h = hwnd;
        if (h < kFirstHandle || (h - kFirstHandle) % kStep != 0) return nullptr;
        std::size_t index = (h - kFirstHandle) / kStep;
        return index < slots_.size() ? slots_[index].get() : nullptr;
    }

    // ---- the tree
    // Puts child into parent's Z order: at the top, at the bottom, or after a sibling.
    void link(Window& child, Window& parent, HWND after);
    void unlink(Window& child);
    bool isDescendant(const Window& ancestor, HWND hwnd) const;
    // Every window below root, depth first, parents before children.
    void forEachDescendant(const Window& root, const std::function<void(Window&)>& fn) const;
    std::vector<HWND> descendants(const Window& root) const;
    std::size_t size() const { return live_; }

  private:
    std::vector<std::unique_ptr<Window>> slots_;
    std::vector<std::size_t> free_; // newest freed first
    std::size_t live_ = 0;
};

} // namespace win16::user
