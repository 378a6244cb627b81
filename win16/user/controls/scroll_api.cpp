// SetScrollPos and its kin, for scrollBar controls (SB_CTL) and for a window's own bars. A window's bar
// shows while its style has WS_VSCROLL/WS_HSCROLL; an empty range (min == max) takes it away and a real
// one brings it back, the client area giving up or taking back the room as the frame lays it out.
#include "user/controls/control_layer.h"
#include "user/controls/notify.h"
#include "user/controls/scroll_bar.h"
#include "windows.h"

namespace {

using win16::user::controls::ControlLayer;
using win16::user::controls::ScrollModel;

// The model fnBar names; window bars are made on first use.
ScrollModel* ModelOf(HWND hwnd, INT fnBar) {
    if (!IsWindow(hwnd)) return nullptr;
    if (fnBar == SB_CTL) return win16::user::controls::ScrollBarControlModel(hwnd);
    if (fnBar != SB_HORZ && fnBar != SB_VERT) return nullptr;
    return &ControlLayer::current().scrollBars(hwnd, true)->bar(fnBar);
}

void Redraw(HWND hwnd, INT fnBar) {
    if (fnBar == SB_CTL)
        win16::user::controls::RedrawScrollBarControl(hwnd);
    else if (IsWindowVisible(hwnd))
        SendMessage(hwnd, WM_NCPAINT, 1, 0); // the frame paints a window's own bars
}

DWORD StyleBits(INT fnBar) {
    switch (fnBar) {
    case SB_HORZ: return WS_HSCROLL;
    case SB_VERT: return WS_VSCROLL;
    default: return WS_HSCROLL | WS_VSCROLL;
    }
}

UINT SizeType(HWND hwnd) {
    if (IsIconic(hwnd)) return SIZE_MINIMIZED;
    return IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// The frame is laid out again for the new style. The window rectangle stays, so SetWindowPos sends no
// WM_SIZE of its own: the window is told here when its client area changed size.
void ShowWindowBars(HWND hwnd, DWORD bits, bool show) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD changed = show ? (style | bits) : (style & ~bits);
    if (changed == style) return;
    RECT before{};
    GetClientRect(hwnd, &before);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(changed));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (!IsWindow(hwnd)) return;
    RECT after{};
    GetClientRect(hwnd, &after);
    if (after.right != before.right || after.bottom != before.bottom)
        SendMessage(hwnd, WM_SIZE, SizeType(hwnd), MAKELPARAM(after.right, after.bottom));
}

} // namespace

INT SetScrollPos(HWND hwnd, INT fnBar, INT nPos, BOOL fRedraw) {
    ScrollModel* model = ModelOf(hwnd, fnBar);
    if (!model) return 0;
    INT old = model->setPos(nPos);
    if (fRedraw && old != model->pos()) Redraw(hwnd, fnBar);
    return old;
}

INT GetScrollPos(HWND hwnd, INT fnBar) {
    ScrollModel* model = ModelOf(hwnd, fnBar);
    return model ? model->pos() : 0;
}

void SetScrollRange(HWND hwnd, INT fnBar, INT nMinPos, INT nMaxPos, BOOL fRedraw) {
    ScrollModel* model = ModelOf(hwnd, fnBar);
    if (!model) return;
    model->setRange(nMinPos, nMaxPos);
    if (fnBar != SB_CTL) {
        const bool wanted = model->maxPos() > model->minPos();
        const bool shown = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBits(fnBar)) != 0;
        if (wanted != shown) {
            ShowWindowBars(hwnd, StyleBits(fnBar), wanted); // the new frame paints the bar
            return;
        }
    }
    if (fRedraw) Redraw(hwnd, fnBar);
}

void GetScrollRange(HWND hwnd, INT fnBar, INT* lpnMinPos, INT* lpnMaxPos) {
    ScrollModel* model = ModelOf(hwnd, fnBar);
    if (lpnMinPos) *lpnMinPos = model ? model->minPos() : 0;
    if (lpnMaxPos) *lpnMaxPos = model ? model->maxPos() : 0;
}

void ShowScrollBar(HWND hwnd, INT fnBar, BOOL fShow) {
    if (!IsWindow(hwnd)) return;
    if (fnBar == SB_CTL) {
        ShowWindow(hwnd, fShow ? SW_SHOW : SW_HIDE);
        return;
    }
    ShowWindowBars(hwnd, StyleBits(fnBar), fShow != FALSE);
}

BOOL EnableScrollBar(HWND hwnd, INT fnSBFlags, UINT fuArrowFlags) {
    bool any = false;
    for (INT bar : {SB_HORZ, SB_VERT, SB_CTL}) {
        bool named = fnSBFlags == bar || (fnSBFlags == SB_BOTH && bar != SB_CTL);
        if (!named) continue;
        ScrollModel* model = ModelOf(hwnd, bar);
        if (!model) continue;
        any = any || model->disabledArrows != fuArrowFlags;
        model->disabledArrows = fuArrowFlags & ESB_DISABLE_BOTH;
        Redraw(hwnd, bar);
    }
    return any ? TRUE : FALSE;
}
