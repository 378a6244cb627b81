#include "user/windows/window_surfaces_impl.h"

#include "user/windows/window_table.h"
#include "win16/constants.h"

namespace win16::user {

bool WindowSurfacesImpl::isWindow(HWND hwnd) const {
    return windows_.find(hwnd) != nullptr;
}

gdi::Box WindowSurfacesImpl::windowBox(HWND hwnd) const {
    const Window* w = windows_.find(hwnd);
    return w ? gdi::Box::from(w->windowRect) : gdi::Box{};
}

gdi::Box WindowSurfacesImpl::clientBox(HWND hwnd) const {
    const Window* w = windows_.find(hwnd);
    return w ? gdi::Box::from(w->clientRect) : gdi::Box{};
}

gdi::Region WindowSurfacesImpl::visibleRegion(HWND hwnd, gdi::WindowArea area, gdi::Children children) const {
    const Window* self = windows_.find(hwnd);
    if (!self || !self->visibleFlag()) return {};
    if (updateLocked_) {
        const Window* locked = windows_.find(updateLocked_);
        if (locked && (hwnd == updateLocked_ || windows_.isDescendant(*locked, hwnd))) return {};
    }
    gdi::Box box =
        area == gdi::WindowArea::Client ? gdi::Box::from(self->clientRect) : gdi::Box::from(self->windowRect);
    gdi::Region region(box);
    if (children == gdi::Children::AsStyled)
        children = (self->style & WS_CLIPCHILDREN) ? gdi::Children::Clipped : gdi::Children::Drawn;
    // The children an icon hides cut nothing out of it.
    if (children == gdi::Children::Clipped && !(self->style & WS_MINIMIZE)) {
        for (HWND c : self->children) {
            const Window* child = windows_.find(c);
            if (child && child->visibleFlag()) region = region.subtract(gdi::Box::from(child->windowRect));
        }
    }
    // Up the tree: within each parent's client area, less the siblings above at every level.
    for (const Window& w : windows_.upward(self->hwnd)) {
        const Window* parent = windows_.find(w.parent);
        if (!parent) break;
        // An icon shows none of its children.
        if (!parent->visibleFlag() || (parent->style & WS_MINIMIZE)) return {};
        if (parent->parent) region = region.intersect(gdi::Box::from(parent->clientRect));
        bool clipSiblings = !w.isChild() || (w.style & WS_CLIPSIBLINGS);
        if (clipSiblings) {
            for (HWND s : parent->children) {
                if (s == w.hwnd) break;
                const Window* sib = windows_.find(s);
                if (sib && sib->visibleFlag()) region = region.subtract(gdi::Box::from(sib->windowRect));
            }
        }
        if (region.empty()) return region;
    }
    return region;
}

} // namespace win16::user
