#include "user/nonclient/desktop_window.h"

#include "gdi/gdi_layer.h"
#include "user/nonclient/frame_painter.h"
#include "user/nonclient/switch_box.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

Desktop* Desktop::current_ = nullptr;

Desktop::Desktop(User& user) : user_(user), previous_(current_) {
    current_ = this;
    RegisterSwitchBoxClass();
    invalidate();
}

Desktop::~Desktop() {
    if (current_ == this) current_ = previous_;
}

void Desktop::invalidate() {
    damage_ = gdi::Region(gdi::Box{0, 0, user_.screenWidth(), user_.screenHeight()});
}

void Desktop::damage(const gdi::Box& box) {
    damage_ = damage_.unite(gdi::Region(box));
}

void Desktop::setFrameActive(HWND hwnd, bool active) {
    if (active)
        activeFrames_.insert(hwnd);
    else
        activeFrames_.erase(hwnd);
}

bool Desktop::collectCovering(std::vector<gdi::Box>& boxes) const {
    boxes.clear();
    Window* desktop = user_.windows().find(user_.desktop());
    if (!desktop) return false;
    bool icons = false;
    for (HWND h : desktop->children)
        if (Window* w = user_.windows().find(h); w && w->visibleFlag()) {
            boxes.push_back(gdi::Box::from(w->windowRect));
            icons = icons || (w->style & WS_MINIMIZE) != 0;
        }
    return icons;
}

bool Desktop::paint() {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    if (!g) return false;
    // What windows left uncovered shows the desktop again.
    const bool icons = collectCovering(nextBoxes_);
    if (nextBoxes_ != coveringBoxes_) {
        gdi::Region covered;
        for (const gdi::Box& box : nextBoxes_)
            covered = covered.unite(gdi::Region(box));
        damage_ = damage_.unite(covered_.subtract(covered));
        covered_ = std::move(covered);
        coveringBoxes_.swap(nextBoxes_);
    }
    // Most rests see no icon at all: nothing to lay out then.
    std::vector<IconTitle> titles = icons ? LayOutIconTitles(user_, titles_) : std::vector<IconTitle>();
    if (titles != titles_) {
        for (const IconTitle& t : titles_)
            damage_ = damage_.unite(gdi::Region(gdi::Box::from(t.rect)));
        for (const IconTitle& t : titles)
            damage_ = damage_.unite(gdi::Region(gdi::Box::from(t.rect)));
    }
    // Kept even when they look the same: the room each had is what the next layout matches on.
    titles_ = std::move(titles);
    if (damage_.empty()) return false;
    gdi::Region area = damage_;
    damage_ = gdi::Region();
    HDC dc = g->openWindowDC(user_.desktop(), gdi::WindowArea::Client, gdi::Children::Clipped, area);
    if (!dc) return false;
    RECT all = area.bounds().toRect();
    FillRect(dc, &all, gdi::SystemBrush(COLOR_BACKGROUND));
    for (const IconTitle& t : titles_)
        if (area.intersects(gdi::Box::from(t.rect))) DrawIconTitle(dc, t);
    g->releaseDC(dc);
    return true;
}

} // namespace win16::user
