// The default non-client area: the frame's layout, and DefWindowProc's share of the frame messages.
// Painting lives in the frame painter, tracking in move_size and window_scrollbar, commands in
// sys_command; this file only routes the messages to them.
#include "user/nonclient/nonclient.h"

#include <algorithm>
#include <vector>

#include "user/input/input_routing.h"
#include "user/nonclient/desktop_window.h"
#include "user/nonclient/frame_painter.h"
#include "user/nonclient/nonclient_proc.h"
#include "user/nonclient/sys_command.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

bool InRect(const RECT& r, POINT pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

bool HasMenu(const Window& w) {
    return !w.isChild() && w.id != 0;
}

namespace {

// The menus know how many rows the bar's items need at the width of `area` (the window within its frame,
// below the caption). Rows that would begin below the window are left out: a very narrow window with a
// long bar keeps its frame within the window and its coordinates within 16 bits.
int MenuBarRows(const Window& w, const RECT& area) {
    User* u = User::tryCurrent();
    const INT width = static_cast<INT>(area.right - area.left);
    const int rows = u && u->seams().menuBarRows ? u->seams().menuBarRows(w.id, width) : 1;
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    const int fit = (area.bottom - area.top + rowHeight - 1) / rowHeight;
    return std::clamp(rows, 1, std::max(fit, 1));
}

} // namespace

FrameKind FrameKindOf(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return FrameKind::Thick;
    // WS_CAPTION holds the dialog-frame bit, so a dialog frame is that bit without the border's.
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME) return FrameKind::Dialog;
    if (style & WS_BORDER) return FrameKind::Border;
    return FrameKind::None;
}

FrameLayout LayoutFrame(const Window& w, const RECT& windowRect) {
    FrameLayout f;
    f.window = windowRect;
    f.iconic = (w.style & WS_MINIMIZE) != 0;
    if (f.iconic) {
        f.inside = f.client = windowRect;
        return f;
    }
    f.kind = FrameKindOf(w.style, w.exStyle);
    switch (f.kind) {
    case FrameKind::None: f.edge = 0; break;
    case FrameKind::Border: f.edge = static_cast<INT>(GetSystemMetrics(SM_CXBORDER)); break;
    case FrameKind::Dialog: f.edge = static_cast<INT>(GetSystemMetrics(SM_CXDLGFRAME)); break;
    case FrameKind::Thick: f.edge = static_cast<INT>(GetSystemMetrics(SM_CXFRAME)); break;
    }
    RECT r = windowRect;
    InflateRect(&r, static_cast<INT>(-f.edge), static_cast<INT>(-f.edge));
    f.inside = r;

    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        // The caption's bottom line is the first row below it; the top border serves as its top line.
        INT height = static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
        f.caption = RECT{r.left, r.top, r.right, static_cast<INT>(r.top + height - 1)};
        INT box = static_cast<INT>(GetSystemMetrics(SM_CXSIZE));
        INT right = r.right;
        if (w.style & WS_SYSMENU)
            f.sysMenu = RECT{r.left, f.caption.top, static_cast<INT>(r.left + box), f.caption.bottom};
        if (w.style & WS_MAXIMIZEBOX) {
            f.maxButton = RECT{static_cast<INT>(right - box), f.caption.top, right, f.caption.bottom};
            right = static_cast<INT>(right - box);
        }
        if (w.style & WS_MINIMIZEBOX)
            f.minButton = RECT{static_cast<INT>(right - box), f.caption.top, right, f.caption.bottom};
        r.top = static_cast<INT>(r.top + height);
    }
    if (HasMenu(w)) {
        // One SM_CYMENU per row of the bar, the line below it in the last one.
        const int height = MenuBarRows(w, r) * GetSystemMetrics(SM_CYMENU);
        f.menuBar = RECT{r.left, r.top, r.right, static_cast<INT>(r.top + height - 1)};
        r.top = static_cast<INT>(r.top + height);
    }
    // Scroll bars sit inside the frame beside the client area, the square where they meet below the
    // vertical one.
    INT barWidth = static_cast<INT>(GetSystemMetrics(SM_CXVSCROLL));
    INT barHeight = static_cast<INT>(GetSystemMetrics(SM_CYHSCROLL));
    bool vertical = (w.style & WS_VSCROLL) != 0, horizontal = (w.style & WS_HSCROLL) != 0;
    if (vertical) r.right = std::max<INT>(r.left, static_cast<INT>(r.right - barWidth));
    if (horizontal) r.bottom = std::max<INT>(r.top, static_cast<INT>(r.bottom - barHeight));
    if (r.bottom < r.top) r.bottom = r.top;
    if (r.right < r.left) r.right = r.left;
    f.client = r;
    if (vertical) f.vscroll = RECT{r.right, r.top, static_cast<INT>(r.right + barWidth), r.bottom};
    if (horizontal) f.hscroll = RECT{r.left, r.bottom, r.right, static_cast<INT>(r.bottom + barHeight)};
    if (vertical && horizontal)
        f.sizeBox = RECT{r.right, r.bottom, static_cast<INT>(r.right + barWidth),
                         static_cast<INT>(r.bottom + barHeight)};
    return f;
}

RECT DefaultClientRect(User&, const Window& w, const RECT& window) {
    return LayoutFrame(w, window).client;
}

namespace {

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<INT>(static_cast<SHORT>(LOWORD(lParam))),
                 static_cast<INT>(static_cast<SHORT>(HIWORD(lParam)))};
}

LRESULT SetCursorFor(User& u, Window& w, WPARAM wParam, LPARAM lParam) {
    // A child asks its parent first; the parent may take over the cursor.
    if (w.isChild() && SendMessage(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    INT hit = static_cast<INT>(static_cast<SHORT>(LOWORD(lParam)));
    if (hit == HTERROR) {
        UINT m = HIWORD(lParam);
        if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN) MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        if (Window* x = u.windows().find(w.hwnd); x && x->cls->cursor) SetCursor(x->cls->cursor);
        return FALSE;
    }
    SetCursor(LoadCursor(0, FrameCursor(hit)));
    return FALSE;
}

LRESULT NcCreate(Window& w, LPARAM lParam) {
    FarPtr<CREATESTRUCT> cs(static_cast<SEGPTR>(lParam));
    SEGPTR name = cs.read().lpszName;
    if (name) {
        std::vector<char> text(0x8000);
        int n = FarReadText(name, text.data(), static_cast<int>(text.size() - 1));
        if (n > 0) w.text.assign(text.data(), static_cast<std::size_t>(n));
    }
    return TRUE;
}

} // namespace

LPCSTR FrameCursor(INT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return MAKEINTRESOURCE(IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return MAKEINTRESOURCE(IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return MAKEINTRESOURCE(IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return MAKEINTRESOURCE(IDC_SIZENESW);
    default: return MAKEINTRESOURCE(IDC_ARROW);
    }
}

LRESULT DefNonClientProc(User& u, Window& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    HWND hwnd = w.hwnd;
    switch (message) {
    case WM_NCCALCSIZE: {
        // Both forms begin with the proposed window rectangle, which becomes the client rectangle.
        FarPtr<RECT> rc(static_cast<SEGPTR>(lParam));
        rc.write(DefaultClientRect(u, w, rc.read()));
        return 0;
    }
    case WM_NCHITTEST: return DefaultHitTest(u, w, PointOf(lParam));
    case WM_NCPAINT:
        PaintFrame(u, hwnd, IsFrameActive(u, hwnd), w.ncPainting ? &*w.ncPainting : nullptr);
        return 0;
    case WM_NCACTIVATE:
        SetFrameActive(u, hwnd, wParam != 0);
        // An icon looks the same either way; one without a class icon is the window's own painting.
        if (ShowsOnScreen(u, w) && !((w.style & WS_MINIMIZE) && !(w.cls && w.cls->icon)))
            PaintFrame(u, hwnd, wParam != 0);
        return TRUE;
    case WM_NCCREATE: return NcCreate(w, lParam);
    case WM_NCDESTROY: ForgetFrame(u, hwnd); return 0;
    case WM_NCLBUTTONDOWN:
        NonClientButtonDown(u, hwnd, static_cast<INT>(static_cast<SHORT>(wParam)), PointOf(lParam));
        return 0;
    case WM_NCLBUTTONDBLCLK:
        NonClientDoubleClick(u, hwnd, static_cast<INT>(static_cast<SHORT>(wParam)), lParam);
        return 0;
    case WM_SYSCOMMAND: return DefSysCommand(u, hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (DefSysKeyDown(u, hwnd, wParam, lParam)) return 0;
        handled = false;
        return 0;
    case WM_SYSKEYUP: DefSysKeyUp(u, hwnd, wParam); return 0;
    case WM_SYSCHAR:
        // Alt+letter and Alt+Space open the menus (Alt+Tab and Alt+Esc are the system keys' business).
        if (wParam < ' ') return 0;
        if (!w.isChild())
            SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        else
            SendMessage(TopLevelOf(u, hwnd), WM_SYSCHAR, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
        if (!(w.style & WS_MINIMIZE)) break;
        // A class without an icon paints its own in WM_PAINT: it is erased like a client area.
        if (message == WM_ERASEBKGND && !(w.cls && w.cls->icon)) break;
        // An icon shows the desktop behind it.
        return EraseIconBackground(u, hwnd, static_cast<HDC>(wParam));
    case WM_PAINTICON: PaintIconWindow(u, hwnd); return 0;
    case WM_SETCURSOR: return SetCursorFor(u, w, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (w.isChild()) {
            LRESULT r = SendMessage(w.parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    }
    handled = false;
    return 0;
}

} // namespace win16::user
