// DefWindowProc's answer to WM_NCHITTEST: which part of the window a screen point is on, from the same
// layout the frame is painted with.
#include "user/nonclient/nonclient.h"
#include "user/nonclient/nonclient_proc.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

// Which edge or corner of a sizing frame; a corner reaches along each edge as far as the notch that
// the frame painter draws across the band.
LRESULT FrameEdge(const RECT& r, POINT pt, INT edge) {
    INT corner = static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) + edge - 1);
    bool left = pt.x < r.left + edge, right = pt.x >= r.right - edge;
    bool top = pt.y < r.top + edge, bottom = pt.y >= r.bottom - edge;
    bool nearLeft = pt.x < r.left + corner, nearRight = pt.x >= r.right - corner;
    bool nearTop = pt.y < r.top + corner, nearBottom = pt.y >= r.bottom - corner;
    if (top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
    if (bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
    if (right) return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    return HTNOWHERE;
}

} // namespace

LRESULT DefaultHitTest(User&, const Window& w, POINT pt) {
    if (!InRect(w.windowRect, pt)) return HTNOWHERE;
    if (w.style & WS_MINIMIZE) return HTCAPTION;
    FrameLayout f = LayoutFrame(w, w.windowRect);
    if (InRect(f.client, pt)) return HTCLIENT;
    if (!InRect(f.inside, pt)) {
        // A maximized window cannot be sized; its frame is a plain border then.
        if (f.kind == FrameKind::Thick && !(w.style & WS_MAXIMIZE)) return FrameEdge(f.window, pt, f.edge);
        return HTBORDER;
    }
    if (InRect(f.sysMenu, pt)) return HTSYSMENU;
    if (InRect(f.minButton, pt)) return HTMINBUTTON;
    if (InRect(f.maxButton, pt)) return HTMAXBUTTON;
    if (InRect(f.caption, pt)) return HTCAPTION;
    if (InRect(f.menuBar, pt)) return HTMENU;
    if (InRect(f.vscroll, pt)) return HTVSCROLL;
    if (InRect(f.hscroll, pt)) return HTHSCROLL;
    if (InRect(f.sizeBox, pt)) return f.kind == FrameKind::Thick ? HTGROWBOX : HTNOWHERE;
    // The lines below the caption and the menu bar belong to them.
    if (!IsRectEmpty(&f.caption) && pt.y == f.caption.bottom) return HTCAPTION;
    if (!IsRectEmpty(&f.menuBar) && pt.y == f.menuBar.bottom) return HTMENU;
    return HTNOWHERE;
}

} // namespace win16::user
