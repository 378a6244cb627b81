#include "user/nonclient/move_size.h"

#include <algorithm>

#include "kernel/far_stack.h"
#include "user/input/tracking_loop.h"
#include "user/messages/notice_hooks.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

SizingEdges SizingEdges::fromCode(UINT code) {
    // WMSZ_LEFT 1, RIGHT 2, TOP 3, TOPLEFT 4, TOPRIGHT 5, BOTTOM 6, BOTTOMLEFT 7, BOTTOMRIGHT 8.
    SizingEdges e;
    e.left = code == 1 || code == 4 || code == 7;
    e.right = code == 2 || code == 5 || code == 8;
    e.top = code == 3 || code == 4 || code == 5;
    e.bottom = code == 6 || code == 7 || code == 8;
    return e;
}

RECT DraggedRect(const RECT& start, SizingEdges edges, INT dx, INT dy, POINT minSize, POINT maxSize) {
    RECT r = start;
    bool moving = edges.left && edges.right && edges.top && edges.bottom;
    if (moving) {
        OffsetRect(&r, dx, dy);
        return r;
    }
    auto clampSpan = [](int span, INT lo, INT hi) { return std::clamp<int>(span, std::min(lo, hi), hi); };
    if (edges.left)
        r.left = static_cast<INT>(r.right - clampSpan(r.right - (start.left + dx), minSize.x, maxSize.x));
    if (edges.right)
        r.right = static_cast<INT>(r.left + clampSpan(start.right + dx - r.left, minSize.x, maxSize.x));
    if (edges.top)
        r.top = static_cast<INT>(r.bottom - clampSpan(r.bottom - (start.top + dy), minSize.y, maxSize.y));
    if (edges.bottom)
        r.bottom = static_cast<INT>(r.top + clampSpan(start.bottom + dy - r.top, minSize.y, maxSize.y));
    return r;
}

RECT SnappedToGrid(const RECT& r, SizingEdges edges, INT cell) {
    if (cell <= 0) return r;
    auto snap = [cell](int v) {
        int down = v >= 0 ? v / cell * cell : -((-v + cell - 1) / cell * cell);
        return static_cast<INT>(v - down < cell - (v - down) ? down : down + cell);
    };
    RECT s = r;
    if (edges.left && edges.right && edges.top && edges.bottom) {
        OffsetRect(&s, static_cast<INT>(snap(r.left) - r.left), static_cast<INT>(snap(r.top) - r.top));
        return s;
    }
    if (edges.left) s.left = snap(r.left);
    if (edges.right) s.right = snap(r.right);
    if (edges.top) s.top = snap(r.top);
    if (edges.bottom) s.bottom = snap(r.bottom);
    return s;
}

namespace {

constexpr INT kKeyStep = 8;

// The outline is inverted on the screen, so drawing it again takes it away.
class Outline {
  public:
    explicit Outline(INT thickness) : thickness_(thickness), dc_(GetDC(0)) {}
    ~Outline() {
        hide();
        ReleaseDC(0, dc_);
    }
    void show(const RECT& r) {
        hide();
        rect_ = r;
        invert();
        shown_ = true;
    }
    void hide() {
        if (shown_) invert();
        shown_ = false;
    }

  private:
    void invert() {
        const RECT& r = rect_;
        INT t = std::min<INT>(
            thickness_, static_cast<INT>(std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 2)));
        INT w = static_cast<INT>(r.right - r.left), h = static_cast<INT>(r.bottom - r.top);
        PatBlt(dc_, r.left, r.top, w, t, DSTINVERT);
        PatBlt(dc_, r.left, static_cast<INT>(r.bottom - t), w, t, DSTINVERT);
        PatBlt(dc_, r.left, static_cast<INT>(r.top + t), t, static_cast<INT>(h - 2 * t), DSTINVERT);
        PatBlt(dc_, static_cast<INT>(r.right - t), static_cast<INT>(r.top + t), t,
               static_cast<INT>(h - 2 * t), DSTINVERT);
    }
    INT thickness_;
    HDC dc_;
    RECT rect_{};
    bool shown_ = false;
};

MINMAXINFO TrackLimits(User& u, Window& w) {
    kernel::FarStackFrame frame;
    FarPtr<MINMAXINFO> p = frame.push(DefaultMinMax(u, w));
    SendMessage(w.hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(p.value()));
    return p.read();
}

POINT Centre(const RECT& r) {
    return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
}

// Enter takes the outline, Esc leaves the window where it was; the arrows move the pointer a step, and
// when sizing from the keyboard the first one picks the edge that moves.
template <class Follow>
TrackStep KeyStep(WPARAM vk, SizingEdges& edges, POINT& at, bool& accepted, Follow follow) {
    switch (vk) {
    case VK_RETURN: accepted = true; return TrackStep::Done;
    case VK_ESCAPE: return TrackStep::Done;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: break;
    default: return TrackStep::Handled;
    }
    bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    INT step = (vk == VK_LEFT || vk == VK_UP) ? static_cast<INT>(-kKeyStep) : kKeyStep;
    if (!edges.any()) {
        if (horizontal)
            (step < 0 ? edges.left : edges.right) = true;
        else
            (step < 0 ? edges.top : edges.bottom) = true;
    }
    if (horizontal)
        at.x = static_cast<INT>(at.x + step);
    else
        at.y = static_cast<INT>(at.y + step);
    SetCursorPos(at.x, at.y);
    follow();
    return TrackStep::Handled;
}

} // namespace

bool TrackMoveSize(User& u, HWND hwnd, WPARAM wParam, POINT pt) {
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop() || !ShowsOnScreen(u, *w)) return false;
    bool moving = (wParam & 0xFFF0) == SC_MOVE;
    // A maximized window stays where it is; an icon only moves.
    if (w->style & WS_MAXIMIZE) return false;
    if (!moving && ((w->style & WS_MINIMIZE) || !(w->style & WS_THICKFRAME))) return false;
    UINT code = static_cast<UINT>(wParam & 0x000F);
    bool keyboard = code == 0;
    SizingEdges edges = moving ? SizingEdges{true, true, true, true} : SizingEdges::fromCode(code);

    // A move asks the limits too, as every drag of a frame does; an icon has none to keep.
    MINMAXINFO limits = (w->style & WS_MINIMIZE) ? MINMAXINFO{} : TrackLimits(u, *w);
    if (!(w = u.windows().find(hwnd))) return false;
    const RECT start = w->windowRect;
    if (keyboard) {
        pt = Centre(start);
        SetCursorPos(pt.x, pt.y);
    }
    POINT at = pt;
    RECT now = start;
    // Only top-level windows keep to the desktop's grid.
    const bool topLevel = w->parent == u.desktop();

    SetCapture(hwnd);
    Outline outline((w->style & WS_THICKFRAME) ? static_cast<INT>(GetSystemMetrics(SM_CXFRAME) - 1) : 3);
    // From the keyboard the outline shows at once; under the mouse once the pointer moves, so that a click
    // on the caption only activates.
    if (keyboard) outline.show(now);
    bool accepted = false;
    auto follow = [&] {
        if (!edges.any()) return;
        RECT next = DraggedRect(start, edges, static_cast<INT>(at.x - pt.x), static_cast<INT>(at.y - pt.y),
                                limits.ptMinTrackSize, limits.ptMaxTrackSize);
        if (topLevel) next = SnappedToGrid(next, edges, u.parameters().gridPixels());
        if (!EqualRect(&next, &now)) {
            now = next;
            outline.show(now);
        }
    };
    RunTrackingLoop(hwnd, moving ? MSGF_MOVE : MSGF_SIZE, [&](const MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            at = msg.pt;
            follow();
            return TrackStep::Handled;
        case WM_LBUTTONUP:
            at = msg.pt;
            follow();
            accepted = true;
            return TrackStep::Done;
        case WM_KEYDOWN: return KeyStep(msg.wParam, edges, at, accepted, follow);
        case WM_CHAR:
        case WM_KEYUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: return TrackStep::Handled;
        default: return TrackStep::Pass;
        }
    });
    outline.hide();
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!(w = u.windows().find(hwnd)) || !accepted || EqualRect(&now, &start)) return false;
    if (!CbtAllowsMoveSize(u, hwnd, now) || !(w = u.windows().find(hwnd))) return false;
    RECT place = ToParent(u, *w, now);
    SetWindowPos(hwnd, 0, place.left, place.top, static_cast<INT>(place.right - place.left),
                 static_cast<INT>(place.bottom - place.top),
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
    return true;
}

} // namespace win16::user
