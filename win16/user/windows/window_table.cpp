#include "user/windows/window_table.h"

#include <algorithm>
#include <cassert>

#include "win16/constants.h"
#include "win16/user.h"

namespace win16::user {

AncestorIterator& AncestorIterator::operator++() {
    Window* here = table_->find(hwnd_);
    at_ = here && ++steps_ < WindowTable::kMaxDepth ? table_->find(here->parent) : nullptr;
    hwnd_ = at_ ? at_->hwnd : 0;
    return *this;
}

Window* WindowTable::create() {
    std::size_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.size() >= kMaxWindows) return nullptr;
        index = slots_.size();
        slots_.emplace_back();
    }
    slots_[index] = std::make_unique<Window>();
    slots_[index]->hwnd = static_cast<HWND>(kFirstHandle + index * kStep);
    ++live_;
    return slots_[index].get();
}

void WindowTable::release(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    assert(w->children.empty());
    std::size_t index = (hwnd - kFirstHandle) / kStep;
    slots_[index].reset();
    free_.push_back(index);
    --live_;
}

void WindowTable::link(Window& child, Window& parent, HWND after) {
    child.parent = parent.hwnd;
    auto& list = parent.children;
    if (after == HWND_BOTTOM) {
        list.push_back(child.hwnd);
        return;
    }
    if (after != HWND_TOP) {
        auto it = std::find(list.begin(), list.end(), after);
        if (it != list.end()) {
            list.insert(it + 1, child.hwnd);
            return;
        }
    }
    // The top of the window's band: topmost windows stay above the others.
    auto it = list.begin();
    if (!(child.exStyle & WS_EX_TOPMOST)) {
        while (it != list.end()) {
            Window* s = find(*it);
            if (!s || !(s->exStyle & WS_EX_TOPMOST)) break;
            ++it;
        }
    }
    list.insert(it, child.hwnd);
}

void WindowTable::unlink(Window& child) {
    if (Window* p = find(child.parent)) std::erase(p->children, child.hwnd);
}

bool WindowTable::isDescendant(const Window& ancestor, HWND hwnd) const {
    for (const Window& w : upward(hwnd))
        if (w.parent == ancestor.hwnd) return true;
    return false;
}

Window* WindowTable::windowAt(HWND root, POINT pt, DisabledTopLevel disabled) const {
    Window* level = find(root);
    Window* at = level;
    for (int depth = 0; level && depth < kMaxDepth; ++depth) {
        Window* found = nullptr;
        for (HWND h : level->children) {
            Window* c = find(h);
            if (!c || !c->visibleFlag() || !PtInRect(&c->windowRect, pt)) continue;
            if (c->disabledFlag()) {
                if (c->isChild()) continue;
                if (disabled == DisabledTopLevel::Blocks) return nullptr;
            }
            found = c;
            break;
        }
        if (!found) break;
        at = found;
        if (!PtInRect(&found->clientRect, pt) || (found->style & WS_MINIMIZE)) break;
        level = found;
    }
    return at;
}

void WindowTable::forEachDescendant(const Window& root, const std::function<void(Window&)>& fn) const {
    for (HWND h : std::vector<HWND>(root.children)) {
        Window* c = find(h);
        if (!c) continue;
        fn(*c);
        if ((c = find(h))) forEachDescendant(*c, fn);
    }
}

bool WindowTable::consistent() const {
    for (const auto& slot : slots_) {
        if (!slot) continue;
        const Window& w = *slot;
        const Window* p = find(w.parent);
        if (w.parent && (!p || std::count(p->children.begin(), p->children.end(), w.hwnd) != 1)) return false;
        for (HWND h : w.children) {
            const Window* c = find(h);
            if (!c || c->parent != w.hwnd) return false;
        }
        // Only windows at the top have owners the tree keeps track of.
        bool topLevel = p && !p->parent;
        if (topLevel && w.owner && !find(w.owner)) return false;
    }
    return true;
}

std::size_t WindowTable::countIf(const std::function<bool(const Window&)>& pred) const {
    std::size_t n = 0;
    for (const auto& slot : slots_)
        if (slot && pred(*slot)) ++n;
    return n;
}

std::vector<HWND> WindowTable::descendants(const Window& root) const {
    std::vector<HWND> out;
    forEachDescendant(root, [&](Window& w) { out.push_back(w.hwnd); });
    return out;
}

} // namespace win16::user
