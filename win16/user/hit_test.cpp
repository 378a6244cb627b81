// DefWindowProc's answer to WM_NCHITTEST: which part of the window a screen point is on.
#include "user/internal.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

bool In(const RECT& r, POINT pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// Which edge or corner of a sizing frame; corners reach along each edge as far as a caption button.
LRESULT FrameEdge(const RECT& r, POINT pt, INT fx, INT fy) {
    INT corner = static_cast<INT>(GetSystemMetrics(SM_CXSIZE) + fx);
    bool left = pt.x < r.left + fx, right = pt.x >= r.right - fx;
    bool top = pt.y < r.top + fy, bottom = pt.y >= r.bottom - fy;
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
    RECT r = w.windowRect;
    if (!In(r, pt)) return HTNOWHERE;
    if (w.style & WS_MINIMIZE) return HTCAPTION;
    if (In(w.clientRect, pt)) return HTCLIENT;

    if (w.style & WS_THICKFRAME) {
        INT fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
        if (LRESULT edge = FrameEdge(r, pt, fx, fy)) return edge;
        InflateRect(&r, static_cast<INT>(-fx), static_cast<INT>(-fy));
    } else if ((w.exStyle & WS_EX_DLGMODALFRAME) || (w.style & WS_CAPTION) == WS_DLGFRAME) {
        INT fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
        RECT inner = r;
        InflateRect(&inner, static_cast<INT>(-fx), static_cast<INT>(-fy));
        if (!In(inner, pt)) return HTBORDER;
        r = inner;
    } else if (w.style & WS_BORDER) {
        INT bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
        RECT inner = r;
        InflateRect(&inner, static_cast<INT>(-bx), static_cast<INT>(-by));
        if (!In(inner, pt)) return HTBORDER;
        r = inner;
    }

    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        INT captionBottom =
            static_cast<INT>(r.top + GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
        if (pt.y < captionBottom) {
            INT button = GetSystemMetrics(SM_CXSIZE);
            if ((w.style & WS_SYSMENU) && pt.x < r.left + button) return HTSYSMENU;
            INT right = r.right;
            if (w.style & WS_MAXIMIZEBOX) {
                if (pt.x >= right - button) return HTMAXBUTTON;
                right = static_cast<INT>(right - button);
            }
            if ((w.style & WS_MINIMIZEBOX) && pt.x >= right - button) return HTMINBUTTON;
            return HTCAPTION;
        }
        r.top = captionBottom;
    }
    if (HasMenu(w)) {
        INT menuBottom = static_cast<INT>(r.top + GetSystemMetrics(SM_CYMENU));
        if (pt.y < menuBottom) return HTMENU;
        r.top = menuBottom;
    }
    bool vscroll = (w.style & WS_VSCROLL) && pt.x >= w.clientRect.right;
    bool hscroll = (w.style & WS_HSCROLL) && pt.y >= w.clientRect.bottom;
    if (vscroll && hscroll) return HTGROWBOX;
    if (vscroll) return HTVSCROLL;
    if (hscroll) return HTHSCROLL;
    return HTNOWHERE;
}

} // namespace win16::user
