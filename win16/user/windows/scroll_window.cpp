// ScrollWindow: the client's bits moved by (dx, dy) on the screen, and what got no bits added to the update
// region, with the background to erase. Without a scroll rectangle the children move along and the pending
// update moves with the bits; with one, the children stay and so do their bits.
#include <vector>

#include "gdi/gdi_layer.h"
#include "gdi/scroll_bits.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"

using namespace win16;
using namespace win16::user;

namespace {

// Moves what shows of the client's area (client coordinates) and answers what got no bits.
gdi::Region ScrollClientBits(const Window& w, const gdi::Box& area, const gdi::Box& limit, int dx, int dy,
                             gdi::Children children) {
    auto* gdi = gdi::Gdi::tryCurrent();
    if (!gdi || !gdi->windowSurfaces()) return {};
    const gdi::Region shows = gdi->windowSurfaces()
                                  ->visibleRegion(w.hwnd, gdi::WindowArea::Client, children)
                                  .intersect(gdi->screen().bounds());
    const int x = w.clientRect.left, y = w.clientRect.top;
    auto toScreen = [&](const gdi::Box& b) {
        return gdi::Box{b.left + x, b.top + y, b.right + x, b.bottom + y};
    };
    gdi::Region left = gdi::ScrollBits(gdi->screen(), shows, toScreen(area), toScreen(limit), dx, dy);
    left.offset(-x, -y);
    return left;
}

// The children go along with the bits, each told of its move; none repaints for it.
void MoveChildren(User& u, HWND hwnd, int dx, int dy) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    const POINT origin{w->clientRect.left, w->clientRect.top};
    for (HWND h : std::vector<HWND>(w->children)) {
        const Window* c = u.windows().find(h);
        if (!c || c->parent != hwnd) continue;
        PlaceWindow(u, h, 0, static_cast<INT>(c->windowRect.left - origin.x + dx),
                    static_cast<INT>(c->windowRect.top - origin.y + dy), 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW, Repaint::ByCaller);
    }
}

} // namespace

void ScrollWindow(HWND hwnd, INT dx, INT dy, const RECT* lprcScroll, const RECT* lprcClip) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w || hwnd == u->desktop() || (dx == 0 && dy == 0)) return;
    const gdi::Box client{0, 0, w->clientRect.right - w->clientRect.left,
                          w->clientRect.bottom - w->clientRect.top};
    const gdi::Box area = lprcScroll ? gdi::Box::from(*lprcScroll).intersect(client) : client;
    const gdi::Box limit = lprcClip ? gdi::Box::from(*lprcClip).intersect(client) : client;
    const bool withChildren = lprcScroll == nullptr;

    auto scroll = [&] {
        // Children that stay keep their bits: they are left out of what moves.
        const gdi::Region left = ScrollClientBits(
            *w, area, limit, dx, dy, withChildren ? gdi::Children::Drawn : gdi::Children::Clipped);
        ScrollUpdate(*u, *w, gdi::Region(area), gdi::Region(limit), dx, dy,
                     withChildren ? PendingUpdate::Moves : PendingUpdate::Stays);
        if (withChildren) MoveChildren(*u, hwnd, dx, dy);
        // Children that moved along repaint their share even under WS_CLIPCHILDREN: their bits moved too.
        if ((w = u->windows().find(hwnd)))
            InvalidateClient(*u, *w, &left, Background::Erase,
                             withChildren ? ChildUpdate::Always : ChildUpdate::UnlessClipped);
    };
    if (u->seams().scrollCaret)
        u->seams().scrollCaret(hwnd, area.toRect(), POINT{dx, dy}, scroll);
    else
        scroll();
}
