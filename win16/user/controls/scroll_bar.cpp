#include "user/controls/scroll_bar.h"

#include "user/controls/control_layer.h"
#include "user/controls/control_proc.h"
#include "user/controls/face_painter.h"
#include "user/controls/notify.h"
#include "user/controls/scroll_tracker.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

struct ScrollBarState : ControlState {
    void windowGoing(HWND) override { tracker.cancel(); }
    ScrollModel model;
    ScrollTracker tracker;
};

bool IsVertical(HWND hwnd) {
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}
bool IsSizeBox(HWND hwnd) {
    return (StyleOf(hwnd) & SBS_SIZEBOX) != 0;
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))};
}

void Paint(HWND hwnd, ScrollBarState& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_SCROLLBAR);
    if (IsSizeBox(hwnd)) {
        FillRect(dc, &client, brush);
        DrawButtonFace(dc, client, FaceLook::Raised);
    } else {
        PaintScrollBar(dc, s.model, client, IsVertical(hwnd), s.tracker.pressed(), IsWindowEnabled(hwnd),
                       brush);
    }
    EndPaint(hwnd, &ps);
}

void KeyScroll(HWND hwnd, WORD vk) {
    WORD code;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN:
    case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    HWND parent = NotifyTarget(hwnd);
    UINT message = IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(parent, message, code, MAKELPARAM(0, hwnd));
    SendMessage(parent, message, SB_ENDSCROLL, MAKELPARAM(0, hwnd));
}

} // namespace

ScrollModel* ScrollBarControlModel(HWND hwnd) {
    auto s = StateOf<ScrollBarState>(hwnd);
    return s ? &s->model : nullptr;
}

void RedrawScrollBarControl(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

namespace {

LRESULT ScrollBarProc(HWND hwnd, const std::shared_ptr<ScrollBarState>& s, UINT message, WPARAM wParam,
                      LPARAM lParam) {

    switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (IsSizeBox(hwnd)) return 0;
        if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
        RECT client{};
        GetClientRect(hwnd, &client);
        bool vertical = IsVertical(hwnd);
        ScrollTarget target{NotifyTarget(hwnd), static_cast<UINT>(vertical ? WM_VSCROLL : WM_HSCROLL), hwnd};
        if (s->tracker.begin(hwnd, s->model, client, vertical, PointOf(lParam), target) && s->alive)
            RedrawScrollBarControl(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracker.active()) s->tracker.mouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (s->tracker.active()) {
            s->tracker.buttonUp(PointOf(lParam));
            if (s->alive) RedrawScrollBarControl(hwnd);
        }
        return 0;
    case WM_TIMER:
        if (wParam == ScrollTracker::kTimerId) s->tracker.timer();
        return 0;
    case WM_CANCELMODE: s->tracker.cancel(); return 0;
    case WM_KEYDOWN: KeyScroll(hwnd, wParam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: RedrawScrollBarControl(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT ScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<ScrollBarState>(hwnd, message, wParam, lParam, ScrollBarProc);
}

} // namespace win16::user::controls
