#include "user/controls/window_scrollbar.h"

#include "user/controls/control_layer.h"
#include "user/input/tracking_loop.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::controls {
namespace {

void PaintBar(HDC dc, const Window& w, WindowScrollBars* bars, const RECT& bar, bool vertical) {
    if (IsRectEmpty(&bar)) return;
    ScrollModel empty;
    const ScrollModel& model = bars ? bars->bar(vertical ? SB_VERT : SB_HORZ) : empty;
    ScrollPart pressed = bars && bars->tracker.active() ? bars->tracker.pressed() : ScrollPart::None;
    PaintScrollBar(dc, model, bar, vertical, pressed, !w.disabledFlag());
}

POINT ToWindow(HWND hwnd, POINT screen) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    return POINT{static_cast<INT>(screen.x - window.left), static_cast<INT>(screen.y - window.top)};
}

} // namespace

void PaintWindowScrollBars(HDC dc, const Window& w, const FrameLayout& f) {
    if (IsRectEmpty(&f.vscroll) && IsRectEmpty(&f.hscroll)) return;
    ControlLayer* layer = ControlLayer::tryCurrent();
    WindowScrollBars* bars = layer ? layer->scrollBars(w.hwnd, false) : nullptr;
    PaintBar(dc, w, bars, f.vscroll, true);
    PaintBar(dc, w, bars, f.hscroll, false);
}

void TrackWindowScrollBar(User& u, HWND hwnd, bool vertical, POINT pt) {
    ControlLayer* layer = ControlLayer::tryCurrent();
    Window* w = u.windows().find(hwnd);
    if (!layer || !w) return;
    RECT box{0, 0, static_cast<INT>(w->windowRect.right - w->windowRect.left),
             static_cast<INT>(w->windowRect.bottom - w->windowRect.top)};
    FrameLayout f = LayoutFrame(*w, box);
    RECT bar = vertical ? f.vscroll : f.hscroll;
    if (IsRectEmpty(&bar)) return;
    WindowScrollBars* bars = layer->scrollBars(hwnd, true);
    ScrollTarget target{hwnd, static_cast<UINT>(vertical ? WM_VSCROLL : WM_HSCROLL), 0};
    if (!bars->tracker.begin(hwnd, bars->bar(vertical ? SB_VERT : SB_HORZ), bar, vertical, ToWindow(hwnd, pt),
                             target))
        return;
    SetCapture(hwnd);
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    // The press is followed here, not by the window procedure: mouse and timer messages of the press
    // are the bar's; everything else goes on as usual.
    auto tracker = [&]() -> ScrollTracker* {
        WindowScrollBars* b = layer->scrollBars(hwnd, false);
        return b && b->tracker.active() ? &b->tracker : nullptr;
    };
    RunTrackingLoop(hwnd, MSGF_SCROLLBAR, [&](const MSG& msg) {
        ScrollTracker* t = tracker();
        if (!t) return TrackStep::Done;
        if (msg.hwnd != hwnd) return TrackStep::Pass;
        if (msg.message == WM_MOUSEMOVE)
            t->mouseMove(ToWindow(hwnd, msg.pt));
        else if (msg.message == WM_LBUTTONUP)
            t->buttonUp(ToWindow(hwnd, msg.pt));
        else if (msg.message == WM_TIMER && msg.wParam == ScrollTracker::kTimerId)
            t->timer();
        else
            return TrackStep::Pass;
        if (IsWindow(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
        return tracker() ? TrackStep::Handled : TrackStep::Done;
    });
    if (ScrollTracker* t = tracker()) t->cancel();
    if (GetCapture() == hwnd) ReleaseCapture();
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

} // namespace win16::user::controls
