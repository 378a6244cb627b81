// DefWindowProc: what a window does with a message its own procedure passes on. The non-client
// messages go to the frame's defaults (nonclient.cpp).
#include <algorithm>
#include <cstring>
#include <string>

#include "gdi/gdi_layer.h"
#include "user/input/input_routing.h"
#include "user/nonclient/move_size.h"
#include "user/nonclient/nonclient_proc.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

using namespace win16;
using namespace win16::user;

namespace {

constexpr int kMaxText = 0x7FFF;

LRESULT EraseBackground(User& u, Window& w, HDC hdc) {
    HBRUSH brush = w.cls->background;
    if (!brush || !hdc) return 0;
    // A class brush of COLOR_x + 1 stands for that system colour.
    if (brush <= COLOR_BTNHIGHLIGHT + 1) brush = win16::gdi::SystemBrush(brush - 1);
    RECT rc;
    GetClientRect(w.hwnd, &rc);
    (void)u;
    FillRect(hdc, &rc, brush);
    return 1;
}

LRESULT SetText(Window& w, LPARAM lParam) {
    if (!lParam) {
        w.text.clear();
        return TRUE;
    }
    // Read at most what is left of the segment, so a short text does not cost the whole limit.
    const DWORD left = FarBytesLeft(static_cast<SEGPTR>(lParam));
    const int limit = static_cast<int>(std::min<DWORD>(left, kMaxText));
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    int n = win16::FarReadText(static_cast<SEGPTR>(lParam), text.data(), limit);
    if (n < 0) return FALSE;
    text.resize(static_cast<std::size_t>(n));
    w.text = std::move(text);
    return TRUE;
}

LRESULT GetText(Window& w, WPARAM size, LPARAM lParam) {
    if (size == 0 || !lParam) return 0;
    std::size_t n = std::min<std::size_t>(w.text.size(), size - 1u);
    FarPtr<char> dst(static_cast<SEGPTR>(lParam));
    if (IsBadWritePtr(dst, static_cast<UINT>(n + 1))) return 0;
    for (std::size_t i = 0; i < n; ++i)
        dst[static_cast<long>(i)] = w.text[i];
    dst[static_cast<long>(n)] = '\0';
    return static_cast<LRESULT>(n);
}

} // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    User* pu = User::tryCurrent();
    if (!pu) return 0;
    User& u = *pu;
    Window* w = u.windows().find(hwnd);
    if (!w) return 0;
    bool handled = false;
    LRESULT r = DefNonClientProc(u, *w, message, wParam, lParam, handled);
    if (handled) return r;

    switch (message) {
    case WM_CREATE: return 0;
    case WM_SETTEXT: {
        LRESULT ok = SetText(*w, lParam);
        if ((w->style & WS_CAPTION) == WS_CAPTION && ShowsOnScreen(u, *w))
            SendMessage(hwnd, WM_NCPAINT, 1, 0);
        return ok;
    }
    case WM_GETTEXT: return GetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: return EraseBackground(u, *w, static_cast<HDC>(wParam));
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        FarPtr<WINDOWPOS> pos(static_cast<SEGPTR>(lParam));
        WINDOWPOS wp = pos.read();
        // A window with a sizing frame keeps within the sizes WM_GETMINMAXINFO allows.
        if (!(wp.flags & SWP_NOSIZE) && (w->style & WS_THICKFRAME) &&
            !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
            win16::kernel::FarStackFrame frame;
            FarPtr<MINMAXINFO> p = frame.push(DefaultMinMax(u, *w));
            SendMessage(hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(p.value()));
            MINMAXINFO mmi = p.read();
            wp.cx = std::clamp<INT>(wp.cx, std::min(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x),
                                    mmi.ptMaxTrackSize.x);
            wp.cy = std::clamp<INT>(wp.cy, std::min(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y),
                                    mmi.ptMaxTrackSize.y);
            pos.write(wp);
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        WINDOWPOS wp = FarPtr<WINDOWPOS>(static_cast<SEGPTR>(lParam)).read();
        SendSizeAndMove(u, hwnd, wp.flags);
        return 0;
    }
    case WM_SHOWWINDOW:
    case WM_GETMINMAXINFO:
    case WM_PARENTNOTIFY:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ACTIVATEAPP:
    case WM_DESTROY:
    case WM_TIMER:
    case WM_COMMAND: return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION: return TRUE;
    case WM_CANCELMODE:
        // Whoever holds the mouse lets go: the menu, scroll-bar and move loops end with their capture.
        ReleaseCapture();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window.
        if (wParam == VK_F4 && (lParam & (1l << 29))) {
            HWND top = TopLevelOf(u, hwnd);
            if (Window* t = u.windows().find(top); t && !(t->cls->style & CS_NOCLOSE))
                PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_CTLCOLOR: {
        HDC hdc = static_cast<HDC>(wParam);
        if (HIWORD(lParam) == CTLCOLOR_SCROLLBAR) return GetStockObject(WHITE_BRUSH);
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        return win16::gdi::SystemBrush(COLOR_WINDOW);
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
    }
    return 0;
}
