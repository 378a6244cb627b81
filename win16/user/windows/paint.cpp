// Update regions and the painting messages. Invalidating adds to a window's update region and wakes its
// task if it waits for a message; WM_PAINT is made at retrieval for a window with one, after posted
// messages and input; BeginPaint sends the pending WM_NCPAINT and WM_ERASEBKGND, hands out a DC clipped
// to the update region and validates it.
#include <cassert>
#include <functional>
#include <optional>
#include <utility>

#include "gdi/gdi_layer.h"
#include "user/nonclient/desktop_window.h"
#include "user/nonclient/frame_painter.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

void Recount(User& u, Window& w) {
    bool needs = w.needsPaint();
    if (needs != w.counted) {
        u.paintWindows += needs ? 1 : -1;
        w.counted = needs;
    }
}

// What w must paint has grown: a task that waits for a message now has its WM_PAINT to retrieve.
void PaintAdded(User& u, Window& w) {
    Recount(u, w);
    if (w.needsPaint()) u.wakeIfWaiting(w.task);
}

gdi::Box ClientBox(const Window& w) {
    return gdi::Box{0, 0, w.clientRect.right - w.clientRect.left, w.clientRect.bottom - w.clientRect.top};
}

gdi::Box WindowBox(const Window& w) {
    return gdi::Box{0, 0, w.windowRect.right - w.windowRect.left, w.windowRect.bottom - w.windowRect.top};
}

// Sends the WM_NCPAINT a window has pending, DefWindowProc's painting kept to the part of the frame
// that needs it. False when the window went meanwhile.
bool SendPendingNcPaint(User& u, HWND hwnd) {
    Window* w = u.windows().find(hwnd);
    if (!w) return false;
    if (!w->ncPaintPending) return true;
    w->ncPaintPending = false;
    Recount(u, *w);
    std::optional<gdi::Region> outer = std::exchange(w->ncPainting, std::exchange(w->ncUpdate, {}));
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = u.windows().find(hwnd))) return false;
    w->ncPainting = std::move(outer);
    return true;
}

void Validate(User& u, Window& w, const gdi::Region* area) {
    if (area) {
        w.update = w.update.subtract(*area);
    } else {
        w.update = gdi::Region();
    }
    if (w.update.empty()) w.erasePending = false;
    Recount(u, w);
}

// The update region of hwnd from a host rectangle (nullptr: everything).
gdi::Region AreaOf(const Window& w, const RECT* rc) {
    gdi::Region all(ClientBox(w));
    return rc ? all.intersect(gdi::Box::from(*rc)) : all;
}

Background BackgroundOf(BOOL erase) {
    return erase ? Background::Erase : Background::Keep;
}

const gdi::Region* RegionOf(HRGN hrgn) {
    auto* gdi = gdi::Gdi::tryCurrent();
    if (!gdi) return nullptr;
    auto* r = gdi->handles().get<gdi::RegionObject>(hrgn);
    return r ? &r->region : nullptr;
}

bool SharesWithChildren(const Window& w, ChildUpdate children) {
    switch (children) {
    case ChildUpdate::None: return false;
    case ChildUpdate::UnlessClipped: return !(w.style & WS_CLIPCHILDREN);
    case ChildUpdate::Always: return true;
    }
    return false;
}

// Adds area (client coordinates) to the window's own update region, not its children's. Answers what
// was added: the part within the client.
gdi::Region AddUpdate(User& u, Window& w, const gdi::Region& area, Background background) {
    gdi::Region add = area.intersect(ClientBox(w));
    if (!add.empty()) {
        w.update = w.update.unite(add);
        if (background == Background::Erase) w.erasePending = true;
    }
    PaintAdded(u, w);
    return add;
}

} // namespace

void InvalidateClient(User& u, Window& w, const gdi::Region* area, Background background,
                      ChildUpdate children) {
    if (!DrawsOnScreen(u, w) || w.hwnd == u.desktop()) return;
    gdi::Region add = AddUpdate(u, w, area ? *area : gdi::Region(ClientBox(w)), background);
    // By default children share the invalid part unless the parent already leaves them out when it draws.
    if (!SharesWithChildren(w, children) || (w.style & WS_MINIMIZE)) return;
    for (HWND h : w.children) {
        Window* c = u.windows().find(h);
        if (!c || !c->visibleFlag()) continue;
        gdi::Region part = add;
        part.offset(w.clientRect.left - c->clientRect.left, w.clientRect.top - c->clientRect.top);
        part = part.intersect(ClientBox(*c));
        if (part.empty()) continue;
        InvalidateFrame(*c, nullptr);
        InvalidateClient(u, *c, &part, background, children);
    }
}

void InvalidateScreen(User& u, const gdi::Box& box, HWND except) {
    InvalidateScreen(u, gdi::Region(box), except);
}

void InvalidateScreen(User& u, const gdi::Region& area, HWND except) {
    if (area.empty()) return;
    if (Desktop* desktop = Desktop::tryCurrent())
        for (const gdi::Box& b : area.boxes())
            desktop->damage(b);
    const Window* skipped = except ? u.windows().find(except) : nullptr;
    u.windows().forEachDescendant(*u.windows().find(u.desktop()), [&](Window& w) {
        if (skipped && (&w == skipped || u.windows().isDescendant(*skipped, w.hwnd))) return;
        if (!DrawsOnScreen(u, w)) return;
        gdi::Region frame = area.intersect(gdi::Box::from(w.windowRect));
        if (frame.empty()) return;
        frame.offset(-w.windowRect.left, -w.windowRect.top);
        InvalidateFrame(w, &frame);
        gdi::Region part = area.intersect(gdi::Box::from(w.clientRect));
        part.offset(-w.clientRect.left, -w.clientRect.top);
        if (!part.empty()) InvalidateClient(u, w, &part, Background::Erase, ChildUpdate::UnlessClipped);
        PaintAdded(u, w);
    });
}

void InvalidateTree(User& u, Window& top, const gdi::Region& area) {
    if (area.empty()) return;
    auto share = [&](Window& w) {
        if (!DrawsOnScreen(u, w)) return;
        gdi::Region frame =
            area.intersect(gdi::Box::from(w.windowRect)).subtract(gdi::Box::from(w.clientRect));
        if (!frame.empty()) {
            frame.offset(-w.windowRect.left, -w.windowRect.top);
            InvalidateFrame(w, &frame);
        }
        gdi::Region part = area.intersect(gdi::Box::from(w.clientRect));
        part.offset(-w.clientRect.left, -w.clientRect.top);
        AddUpdate(u, w, part, Background::Erase);
    };
    share(top);
    u.windows().forEachDescendant(top, share);
}

void ScrollUpdate(User& u, Window& w, const gdi::Region& area, const gdi::Region& limit, int dx, int dy,
                  PendingUpdate pending) {
    gdi::Region moved = w.update.intersect(area);
    moved.offset(dx, dy);
    moved = moved.intersect(limit);
    if (pending == PendingUpdate::Moves) {
        gdi::Region landed = area;
        landed.offset(dx, dy);
        w.update = w.update.subtract(area.unite(landed).intersect(limit));
    }
    w.update = w.update.unite(moved);
    if (w.update.empty()) w.erasePending = false;
    Recount(u, w);
}

HWND PaintDue(User& u, HTASK task, HWND filter) {
    // The count spares retrieval a walk of the tree, so it must be right.
    assert(u.paintWindows ==
           static_cast<int>(u.windows().countIf([](const Window& w) { return w.counted; })));
    if (u.paintWindows == 0) return 0;
    HWND found = 0;
    std::function<bool(Window&)> visit = [&](Window& w) {
        for (HWND h : w.children) {
            Window* c = u.windows().find(h);
            if (!c || !c->visibleFlag()) continue;
            if (c->task == task && c->needsPaint() && (!filter || filter == h)) {
                found = h;
                return true;
            }
            if (!(c->style & WS_MINIMIZE) && visit(*c)) return true;
        }
        return false;
    };
    visit(*u.windows().find(u.desktop()));
    return found;
}

void ValidateClient(User& u, Window& w, const gdi::Region* area, ChildUpdate children) {
    Validate(u, w, area);
    if (!SharesWithChildren(w, children)) return;
    for (HWND h : w.children) {
        Window* c = u.windows().find(h);
        if (!c) continue;
        if (!area) {
            ValidateClient(u, *c, nullptr, children);
            continue;
        }
        gdi::Region part = *area;
        part.offset(w.clientRect.left - c->clientRect.left, w.clientRect.top - c->clientRect.top);
        ValidateClient(u, *c, &part, children);
    }
}

std::vector<HWND> UpdateTree(User& u, Window& w, ChildUpdate children) {
    std::vector<HWND> tree;
    std::function<void(Window&)> add = [&](Window& x) {
        tree.push_back(x.hwnd);
        if (!SharesWithChildren(x, children)) return;
        for (HWND h : x.children)
            if (Window* c = u.windows().find(h)) add(*c);
    };
    add(w);
    return tree;
}

void SetInternalPaint(User& u, Window& w, bool due) {
    w.internalPaint = due;
    PaintAdded(u, w);
}

void PaintChanged(User& u, Window& w) {
    PaintAdded(u, w);
}

void InvalidateFrame(Window& w, const gdi::Region* area) {
    gdi::Region all(WindowBox(w));
    w.ncUpdate = w.ncUpdate.unite(area ? area->intersect(all) : all);
    w.ncPaintPending = true;
}

void ForgetPaint(User& u, Window& w) {
    w.update = gdi::Region();
    w.ncUpdate = gdi::Region();
    w.ncPaintPending = false;
    w.erasePending = false;
    w.internalPaint = false;
    Recount(u, w);
}

void ClientSized(User& u, Window& w) {
    const gdi::Region beyond = w.update.subtract(ClientBox(w));
    if (!beyond.empty()) Validate(u, w, &beyond);
}

void ForgetChildrenPaint(User& u, Window& icon) {
    u.windows().forEachDescendant(icon, [&](Window& w) { ForgetPaint(u, w); });
}

void ScreenChanged(User&) {
    if (auto* gdi = gdi::Gdi::tryCurrent()) gdi->windowsChanged();
}

void PaintFrameAndBackground(User& u, HWND hwnd) {
    if (!SendPendingNcPaint(u, hwnd)) return;
    Window* w = u.windows().find(hwnd);
    if (w->erasePending && !w->update.empty()) {
        HDC hdc = 0;
        auto* gdi = gdi::Gdi::tryCurrent();
        if (gdi) {
            gdi::Region clip = w->update;
            clip.offset(w->clientRect.left, w->clientRect.top);
            hdc = gdi->openWindowDC(hwnd, gdi::WindowArea::Client, gdi::Children::AsStyled, clip);
        }
        LRESULT erased = SendMessage(hwnd, EraseMessageFor(u, hwnd), hdc, 0);
        if (gdi && hdc) gdi->releaseDC(hdc);
        if ((w = u.windows().find(hwnd)) && erased) w->erasePending = false;
    }
}

void PaintPendingNow(User& u, HWND hwnd, PaintNow what, ChildUpdate children) {
    Window* top = u.windows().find(hwnd);
    if (!top) return;
    for (HWND h : UpdateTree(u, *top, children)) {
        Window* w = u.windows().find(h);
        if (!w || !w->needsPaint() || !DrawsOnScreen(u, *w)) continue;
        if (what == PaintNow::Everything && (!w->update.empty() || w->internalPaint)) {
            SetInternalPaint(u, *w, false);
            PaintMessage paint = PaintMessageFor(u, h);
            SendMessage(h, paint.message, paint.wParam, 0);
        } else {
            PaintFrameAndBackground(u, h);
        }
    }
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    User* pu = User::tryCurrent();
    if (!pu || !ps) return 0;
    User& u = *pu;
    if (!u.windows().find(hwnd)) return 0;
    *ps = PAINTSTRUCT{};
    if (!SendPendingNcPaint(u, hwnd)) return 0;
    Window* w = u.windows().find(hwnd);
    gdi::Region area = w->update;
    bool erase = w->erasePending;
    w->internalPaint = false;
    Validate(u, *w, nullptr);
    HDC hdc = 0;
    if (auto* gdi = gdi::Gdi::tryCurrent()) {
        gdi::Region clip = area;
        clip.offset(w->clientRect.left, w->clientRect.top);
        hdc = gdi->openWindowDC(hwnd, gdi::WindowArea::Client, gdi::Children::AsStyled, clip);
    }
    ps->hdc = hdc;
    ps->rcPaint = area.bounds().toRect();
    ps->fErase = FALSE;
    if (erase) ps->fErase = SendMessage(hwnd, EraseMessageFor(u, hwnd), hdc, 0) ? FALSE : TRUE;
    return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return;
    if (auto* gdi = win16::gdi::Gdi::tryCurrent()) gdi->releaseDC(ps->hdc);
}

void InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
    User* u = User::tryCurrent();
    if (!u) return;
    if (hwnd == 0) {
        // Every window repaints.
        u->windows().forEachDescendant(*u->windows().find(u->desktop()), [&](Window& w) {
            InvalidateFrame(w, nullptr);
            InvalidateClient(*u, w, nullptr, BackgroundOf(erase), ChildUpdate::UnlessClipped);
        });
        return;
    }
    Window* w = u->windows().find(hwnd);
    if (!w) return;
    gdi::Region area = AreaOf(*w, rc);
    InvalidateClient(*u, *w, &area, BackgroundOf(erase), ChildUpdate::UnlessClipped);
}

void ValidateRect(HWND hwnd, const RECT* rc) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w) return;
    if (!rc) {
        Validate(*u, *w, nullptr);
        return;
    }
    gdi::Region area = AreaOf(*w, rc);
    Validate(*u, *w, &area);
}

void InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w) return;
    if (!hrgn) {
        InvalidateRect(hwnd, nullptr, erase);
        return;
    }
    if (const gdi::Region* r = RegionOf(hrgn))
        InvalidateClient(*u, *w, r, BackgroundOf(erase), ChildUpdate::UnlessClipped);
}

void ValidateRgn(HWND hwnd, HRGN hrgn) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w) return;
    if (!hrgn) {
        Validate(*u, *w, nullptr);
        return;
    }
    if (const gdi::Region* r = RegionOf(hrgn)) Validate(*u, *w, r);
}

void UpdateWindow(HWND hwnd) {
    User* u = User::tryCurrent();
    if (u && u->windows().find(hwnd)) PaintPendingNow(*u, hwnd, PaintNow::Everything, ChildUpdate::Always);
}

INT GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    auto* gdi = gdi::Gdi::tryCurrent();
    auto* out = gdi ? gdi->handles().get<gdi::RegionObject>(hrgn) : nullptr;
    if (!w || !out) return ERROR;
    if (erase && w->erasePending) PaintFrameAndBackground(*u, hwnd);
    if (!(w = u->windows().find(hwnd))) return ERROR;
    out->region = w->update;
    return static_cast<INT>(out->region.kind());
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase) {
    User* u = User::tryCurrent();
    Window* w = u ? u->windows().find(hwnd) : nullptr;
    if (!w) {
        if (rc) *rc = RECT{};
        return FALSE;
    }
    if (erase && w->erasePending) PaintFrameAndBackground(*u, hwnd);
    if (!(w = u->windows().find(hwnd))) return FALSE;
    if (rc) *rc = w->update.empty() ? RECT{} : w->update.bounds().toRect();
    return w->update.empty() ? FALSE : TRUE;
}
