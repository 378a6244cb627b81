// Window handles and the window tree. Handles are small 16-bit values, reused as soon as a window has
// gone, so a stale handle can name a new window as on Windows 3.1.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "user/windows/window.h"

namespace win16::user {

class WindowTable;

// Walks from a window up through its parents. Each step looks the next window up by handle when it is
// taken, so a loop body may send messages: a parent that went meanwhile ends the walk.
class AncestorIterator {
  public:
    using value_type = Window;
    using difference_type = std::ptrdiff_t;

    AncestorIterator() = default;
    AncestorIterator(const WindowTable& table, Window* start)
        : table_(&table), at_(start), hwnd_(start ? start->hwnd : 0) {}

    Window& operator*() const { return *at_; }
    Window* operator->() const { return at_; }
    AncestorIterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return at_ == nullptr; }

  private:
    const WindowTable* table_ = nullptr;
    Window* at_ = nullptr;
    HWND hwnd_ = 0; // at_'s handle, which outlives at_ when the body destroys the window
    int steps_ = 0;
};

struct AncestorRange {
    AncestorIterator first;
    AncestorIterator begin() const { return first; }
    std::default_sentinel_t end() const { return {}; }
};

// What a disabled top-level window under the point means to a hit test: it is the window there (for
// WindowFromPoint), or it blocks the point from reaching anything (for input).
enum class DisabledTopLevel { Hit, Blocks };

class WindowTable {
  public:
    static constexpr WORD kFirstHandle = 0x2000;
    static constexpr WORD kStep = 4;
    static constexpr std::size_t kMaxWindows = (0xFF00 - kFirstHandle) / kStep;
    // Walks up or down the tree stop this many levels deep rather than run round a broken chain.
    static constexpr int kMaxDepth = 256;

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
    // The window itself, then its parent, and so on up to the desktop; empty for a handle that is not a
    // live window.
    AncestorRange upward(HWND hwnd) const { return {AncestorIterator(*this, find(hwnd))}; }
    // The deepest visible window below root whose frame holds pt (screen coordinates), looking into a
    // window only through its client area and never into an icon. A disabled child leaves the point to
    // its parent. root when no window holds the point; nullptr when root has gone or a disabled
    // top-level window blocks the point.
    Window* windowAt(HWND root, POINT pt, DisabledTopLevel disabled) const;
    // Every window below root, depth first, parents before children.
    void forEachDescendant(const Window& root, const std::function<void(Window&)>& fn) const;
    std::vector<HWND> descendants(const Window& root) const;
    std::size_t size() const { return live_; }

    // ---- for the checks debug builds make
    // Each window's parent lists it once, each listed child names that parent and lives, and the
    // owners of top-level windows live.
    bool consistent() const;
    std::size_t countIf(const std::function<bool(const Window&)>& pred) const;

  private:
    std::vector<std::unique_ptr<Window>> slots_;
    std::vector<std::size_t> free_; // newest freed first
    std::size_t live_ = 0;
};

} // namespace win16::user
