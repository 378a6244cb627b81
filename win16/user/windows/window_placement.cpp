// SetWindowPos and what is built on it: MoveWindow and BringWindowToTop. A change sends
// WM_WINDOWPOSCHANGING (whose WINDOWPOS the window may change), WM_NCCALCSIZE when the size or place
// changes, activation for a top-level window shown or raised, the frame and background painting, then
// WM_WINDOWPOSCHANGED, on which DefWindowProc sends WM_SIZE and WM_MOVE. A move that keeps the size
// takes the window's bits along (moved_bits.cpp).
#include <algorithm>
#include <optional>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

MINMAXINFO DefaultMinMax(User& u, const Window& w) {
    INT fx = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
    INT fy = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : GetSystemMetrics(SM_CYBORDER);
    MINMAXINFO mmi{};
    mmi.ptMaxSize =
        POINT{static_cast<INT>(u.screenWidth() + 2 * fx), static_cast<INT>(u.screenHeight() + 2 * fy)};
    mmi.ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    return mmi;
}

void SendSizeAndMove(User& u, HWND hwnd, UINT flags) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    if (!(flags & SWP_NOSIZE)) {
        WPARAM type = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        RECT c = w->clientRect;
        SendMessage(hwnd, WM_SIZE, type, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        if (!(w = u.windows().find(hwnd))) return;
    }
    if (!(flags & SWP_NOMOVE)) {
        POINT o = ParentOrigin(u, *w);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->clientRect.left - o.x, w->clientRect.top - o.y));
        if (!(w = u.windows().find(hwnd))) return;
    }
    w->sizeSent = true;
}

bool CoveredBySibling(User& u, const Window& w) {
    const Window* parent = u.windows().find(w.parent);
    if (!parent) return false;
    gdi::Box box = gdi::Box::from(w.windowRect);
    for (HWND h : parent->children) {
        if (h == w.hwnd) return false;
        const Window* s = u.windows().find(h);
        if (s && s->visibleFlag() && !box.intersect(gdi::Box::from(s->windowRect)).empty()) return true;
    }
    return false;
}

void RaiseQuietly(User& u, Window& w) {
    Window* parent = u.windows().find(w.parent);
    if (!parent || (!parent->children.empty() && parent->children.front() == w.hwnd)) return;
    u.windows().unlink(w);
    u.windows().link(w, *parent, HWND_TOP);
}

namespace {

void OffsetTree(User& u, Window& w, int dx, int dy) {
    OffsetRect(&w.windowRect, static_cast<INT>(dx), static_cast<INT>(dy));
    OffsetRect(&w.clientRect, static_cast<INT>(dx), static_cast<INT>(dy));
    for (HWND c : w.children)
        if (Window* child = u.windows().find(c)) OffsetTree(u, *child, dx, dy);
}

void Restack(User& u, Window& w, HWND after, bool ownerOrder) {
    Window* parent = u.windows().find(w.parent);
    if (!parent) return;
    if (!w.isChild()) {
        if (after == HWND_TOPMOST) {
            w.exStyle |= WS_EX_TOPMOST;
            after = HWND_TOP;
        } else if (after == HWND_NOTOPMOST || after == HWND_BOTTOM) {
            w.exStyle &= ~WS_EX_TOPMOST;
            if (after == HWND_NOTOPMOST) after = HWND_TOP;
        }
    } else if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        after = HWND_TOP;
    }
    u.windows().unlink(w);
    u.windows().link(w, *parent, after);
    if (w.isChild() || !ownerOrder) return;
    // Owned windows stay above their owner.
    auto& list = parent->children;
    std::vector<HWND> owned;
    for (HWND h : list)
        if (Window* o = u.windows().find(h); o && o->owner == w.hwnd) owned.push_back(h);
    for (HWND h : owned) {
        std::erase(list, h);
        auto it = std::find(list.begin(), list.end(), w.hwnd);
        list.insert(it, h);
    }
}

bool ActiveWithin(User& u, HWND hwnd) {
    return u.focusState().active() == hwnd ||
           (u.focusState().active() && u.windows().find(hwnd) &&
            u.windows().isDescendant(*u.windows().find(hwnd), u.focusState().active()));
}

bool MovesOrSizes(UINT flags) {
    return !(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE);
}

// Fills in the place and size the flags keep, and adds the flags for what would not change, so that
// the messages tell only of real changes. oldWindow: the frame now, in parent coordinates.
WINDOWPOS Settle(User& u, const Window& w, const RECT& oldWindow, WINDOWPOS p) {
    UINT& flags = p.flags;
    if ((flags & SWP_SHOWWINDOW) && w.visibleFlag()) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !w.visibleFlag()) flags &= ~SWP_HIDEWINDOW;
    if ((flags & SWP_SHOWWINDOW) && (flags & SWP_HIDEWINDOW)) flags &= ~SWP_HIDEWINDOW;
    if (flags & SWP_NOMOVE) {
        p.x = oldWindow.left;
        p.y = oldWindow.top;
    }
    if (flags & SWP_NOSIZE) {
        p.cx = static_cast<INT>(oldWindow.right - oldWindow.left);
        p.cy = static_cast<INT>(oldWindow.bottom - oldWindow.top);
    }
    p.cx = std::max<INT>(p.cx, 0);
    p.cy = std::max<INT>(p.cy, 0);
    if (p.x == oldWindow.left && p.y == oldWindow.top) flags |= SWP_NOMOVE;
    if (p.cx == oldWindow.right - oldWindow.left && p.cy == oldWindow.bottom - oldWindow.top)
        flags |= SWP_NOSIZE;
    if (p.hwndInsertAfter == w.hwnd) flags |= SWP_NOZORDER;
    if (p.hwndInsertAfter == HWND_TOP && !(flags & SWP_NOZORDER)) {
        Window* parent = u.windows().find(w.parent);
        if (parent && !parent->children.empty() && parent->children.front() == w.hwnd) flags |= SWP_NOZORDER;
    }
    return p;
}

// WM_WINDOWPOSCHANGING, whose WINDOWPOS the window may change. False when the window went meanwhile.
bool AskChanging(User& u, FarPtr<WINDOWPOS> pos, WINDOWPOS& p) {
    if (p.flags & SWP_NOSENDCHANGING) return true;
    SendMessage(p.hwnd, WM_WINDOWPOSCHANGING, 0, static_cast<LPARAM>(pos.value()));
    if (!u.windows().find(p.hwnd)) return false;
    WINDOWPOS changed = pos.read();
    p.hwndInsertAfter = changed.hwndInsertAfter;
    p.flags = changed.flags;
    if (!(p.flags & SWP_NOMOVE)) p.x = changed.x, p.y = changed.y;
    if (!(p.flags & SWP_NOSIZE)) p.cx = std::max<INT>(changed.cx, 0), p.cy = std::max<INT>(changed.cy, 0);
    return true;
}

// Where the client area goes (parent coordinates): WM_NCCALCSIZE's answer when the frame moves, sizes or
// changes; none when the window went meanwhile.
std::optional<RECT> AskClientRect(User& u, kernel::FarStackFrame& frame, FarPtr<WINDOWPOS> pos,
                                  const WINDOWPOS& p, const RECT& oldWindow, const RECT& oldClient) {
    if (!MovesOrSizes(p.flags) && !(p.flags & SWP_FRAMECHANGED)) return oldClient;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = RECT{p.x, p.y, static_cast<INT>(p.x + p.cx), static_cast<INT>(p.y + p.cy)};
    params.rgrc[1] = oldWindow;
    params.rgrc[2] = oldClient;
    params.lppos = pos.value();
    FarPtr<NCCALCSIZE_PARAMS> far = frame.push(params);
    SendMessage(p.hwnd, WM_NCCALCSIZE, TRUE, static_cast<LPARAM>(far.value()));
    if (!u.windows().find(p.hwnd)) return std::nullopt;
    return far.read().rgrc[0];
}

// How the window stood before the change, for the repainting after it.
struct Before {
    gdi::Box screen;
    bool covered;
    bool showing;
};

// Moves the window and its children, restacks it and shows or hides it, without a message.
Before Apply(User& u, Window& w, const WINDOWPOS& p, const RECT& newClient) {
    Before before{gdi::Box::from(w.windowRect), CoveredBySibling(u, w), DrawsOnScreen(u, w)};
    const UINT flags = p.flags;
    POINT o = ParentOrigin(u, w);
    if (MovesOrSizes(flags)) {
        int dx = newClient.left + o.x - w.clientRect.left;
        int dy = newClient.top + o.y - w.clientRect.top;
        for (HWND c : w.children)
            if (Window* child = u.windows().find(c)) OffsetTree(u, *child, dx, dy);
        w.windowRect = RECT{p.x, p.y, static_cast<INT>(p.x + p.cx), static_cast<INT>(p.y + p.cy)};
        OffsetRect(&w.windowRect, o.x, o.y);
    }
    if (MovesOrSizes(flags) || (flags & SWP_FRAMECHANGED)) {
        w.clientRect = newClient;
        OffsetRect(&w.clientRect, o.x, o.y);
        ClientSized(u, w);
    }
    if (!(flags & SWP_NOZORDER)) Restack(u, w, p.hwndInsertAfter, !(flags & SWP_NOOWNERZORDER));
    if (flags & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w.style &= ~WS_VISIBLE;
    ScreenChanged(u);
    return before;
}

// What the change uncovered repaints, and so does the window if it moved, changed or came up from under
// a sibling.
void InvalidateChange(User& u, Window& w, UINT flags, const Before& before, bool showing) {
    bool geometry = MovesOrSizes(flags);
    if (before.showing && (geometry || (flags & SWP_HIDEWINDOW))) InvalidateScreen(u, before.screen, w.hwnd);
    if (showing && !(flags & SWP_NOREDRAW) &&
        ((flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || geometry ||
         (before.covered && !(flags & SWP_NOZORDER)))) {
        InvalidateFrame(w, nullptr);
        InvalidateClient(u, w, nullptr, Background::Erase, ChildUpdate::Always);
    }
}

// What becomes of the window's bits in a placement.
enum class Bits : unsigned char {
    Repainted,  // all of the window repaints
    Moved,      // they go with it: it moves with its size and its client's place in it kept
    KeptInPlace // the client sizes with its top-left kept and no class redraw style for the change:
                // what it showed stays, only what is new repaints, and the frame
};

// The placement keeps the window shown, the caller lets it repaint and copy, and its bits are its own.
bool MayKeepBits(User& u, const Window& w, UINT flags) {
    constexpr UINT kRepaintsAll =
        SWP_NOCOPYBITS | SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED;
    if (!MovesOrSizes(flags) || (flags & kRepaintsAll) || u.updateLocked || !DrawsOnScreen(u, w))
        return false;
    // A sibling above that does not leave it out draws over it: the bits there are not all the window's.
    return !(w.isChild() && !(w.style & WS_CLIPSIBLINGS) && CoveredBySibling(u, w));
}

Bits BitsAfter(User& u, const Window& w, const WINDOWPOS& p, const RECT& oldWindow, const RECT& oldClient,
               const RECT& newClient) {
    if (!MayKeepBits(u, w, p.flags)) return Bits::Repainted;
    const bool widthKept = newClient.right - newClient.left == oldClient.right - oldClient.left;
    const bool heightKept = newClient.bottom - newClient.top == oldClient.bottom - oldClient.top;
    const bool sameSize =
        p.cx == oldWindow.right - oldWindow.left && p.cy == oldWindow.bottom - oldWindow.top;
    if (!(p.flags & SWP_NOMOVE) && sameSize && widthKept && heightKept &&
        newClient.left - p.x == oldClient.left - oldWindow.left &&
        newClient.top - p.y == oldClient.top - oldWindow.top)
        return Bits::Moved;
    const UINT classStyle = w.cls ? w.cls->style : 0;
    const bool redraws =
        (!widthKept && (classStyle & CS_HREDRAW)) || (!heightKept && (classStyle & CS_VREDRAW));
    if (!redraws && newClient.left == oldClient.left && newClient.top == oldClient.top)
        return Bits::KeptInPlace;
    return Bits::Repainted;
}

// WM_WINDOWPOSCHANGED with where the window now is.
void TellChanged(User& u, const Window& w, FarPtr<WINDOWPOS> pos, const WINDOWPOS& p) {
    POINT o = ParentOrigin(u, w);
    RECT now = w.windowRect;
    pos.write(WINDOWPOS{w.hwnd, p.hwndInsertAfter, static_cast<INT>(now.left - o.x),
                        static_cast<INT>(now.top - o.y), static_cast<INT>(now.right - now.left),
                        static_cast<INT>(now.bottom - now.top), p.flags});
    SendMessage(w.hwnd, WM_WINDOWPOSCHANGED, 0, static_cast<LPARAM>(pos.value()));
}

} // namespace

BOOL PlaceWindow(User& u, HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags, Repaint repaint) {
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop()) return FALSE;
    const RECT oldWindow = ToParent(u, *w, w->windowRect);
    const RECT oldClient = ToParent(u, *w, w->clientRect);
    WINDOWPOS p = Settle(u, *w, oldWindow, WINDOWPOS{hwnd, after, x, y, cx, cy, flags});

    kernel::FarStackFrame frame;
    FarPtr<WINDOWPOS> pos = frame.push(p);
    if (!AskChanging(u, pos, p)) return FALSE;
    std::optional<RECT> newClient = AskClientRect(u, frame, pos, p, oldWindow, oldClient);
    if (!newClient) return FALSE;

    w = u.windows().find(hwnd);
    const Bits bits = repaint == Repaint::AsFlagsSay ? BitsAfter(u, *w, p, oldWindow, oldClient, *newClient)
                                                     : Bits::Repainted;
    const gdi::Region shown = bits != Bits::Repainted ? ShowingPart(*w) : gdi::Region();
    const POINT from{w->windowRect.left, w->windowRect.top};
    const gdi::Box clientBefore = gdi::Box::from(w->clientRect);
    Before before = Apply(u, *w, p, *newClient);
    const bool showing = ShowsOnScreen(u, *w), drawing = DrawsOnScreen(u, *w);
    if (repaint == Repaint::AsFlagsSay) {
        if (bits == Bits::Moved && drawing)
            MoveBits(u, *w, shown, shown, w->windowRect.left - from.x, w->windowRect.top - from.y);
        else if (bits == Bits::KeptInPlace && drawing)
            MoveBits(u, *w, shown, shown.intersect(clientBefore).intersect(gdi::Box::from(w->clientRect)), 0,
                     0);
        else
            InvalidateChange(u, *w, p.flags, before, drawing);
    }
    if (!w->isChild() && showing && !(p.flags & SWP_NOACTIVATE) && u.focusState().active() != hwnd) {
        ActivateWindow(u, hwnd, WA_ACTIVE);
        if (!u.windows().find(hwnd)) return FALSE;
    } else if (w->isChild() && showing && !(p.flags & SWP_NOACTIVATE)) {
        // A child placed without SWP_NOACTIVATE is told so; an MDI document activates itself on it.
        SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
        if (!u.windows().find(hwnd)) return FALSE;
    }
    if (drawing && !(p.flags & SWP_NOREDRAW) && !(p.flags & SWP_DEFERERASE)) PaintFrameAndBackground(u, hwnd);
    if (!(w = u.windows().find(hwnd))) return FALSE;
    TellChanged(u, *w, pos, p);

    if (p.flags & SWP_HIDEWINDOW) {
        if (ActiveWithin(u, hwnd)) ActivateOther(u, hwnd);
        LoseFocusAndCapture(u, hwnd);
    }
    return TRUE;
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

BOOL SetWindowPos(HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags) {
    User* u = User::tryCurrent();
    return u ? PlaceWindow(*u, hwnd, after, x, y, cx, cy, flags) : FALSE;
}

BOOL MoveWindow(HWND hwnd, INT x, INT y, INT width, INT height, BOOL repaint) {
    return SetWindowPos(hwnd, 0, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
