#include "user/controls/static_control.h"

#include <cstdlib>
#include <string>

#include "user/controls/control_font.h"
#include "user/controls/control_layer.h"
#include "user/controls/control_proc.h"
#include "user/controls/face_painter.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

struct StaticState : ControlState {
    HFONT font = 0;
    HICON icon = 0;
};

using StatePtr = std::shared_ptr<StaticState>;

UINT TypeOf(HWND hwnd) {
    return static_cast<UINT>(StyleOf(hwnd) & 0x0F);
}

bool IsText(UINT type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

std::string TextOf(HWND hwnd) {
    char buffer[512] = {};
    INT n = GetWindowText(hwnd, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

UINT TextFormat(HWND hwnd) {
    DWORD style = StyleOf(hwnd);
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (TypeOf(hwnd)) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_SIMPLE: return format | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS;
    default: return format | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
    }
}

// The colour a rectangle or frame style paints with.
INT ShapeColor(UINT type) {
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return COLOR_BACKGROUND;
    default: return COLOR_WINDOW;
    }
}

void Paint(HWND hwnd, StaticState& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    UINT type = TypeOf(hwnd);
    if (IsText(type)) {
        HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_STATIC);
        if (s.alive) {
            FillRect(dc, &client, brush);
            std::string text = TextOf(hwnd);
            HGDIOBJ oldFont = SelectObject(dc, FontOrSystem(s.font));
            INT oldMode = SetBkMode(dc, TRANSPARENT);
            COLORREF oldColor = GetTextColor(dc);
            if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &client, TextFormat(hwnd));
            SetTextColor(dc, oldColor);
            SetBkMode(dc, oldMode);
            SelectObject(dc, oldFont);
        }
    } else if (type == SS_ICON) {
        HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_STATIC);
        FillRect(dc, &client, brush);
        if (s.alive && s.icon) DrawIcon(dc, 0, 0, s.icon);
    } else if (type >= SS_BLACKRECT && type <= SS_WHITERECT) {
        FillRect(dc, &client, SysColorBrush(ShapeColor(type)));
    } else if (type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) {
        FrameBox(dc, client, GetSysColor(ShapeColor(type)));
    }
    EndPaint(hwnd, &ps);
}

// An icon static names its icon by its text: a name, or "#n" for a number.
HICON LoadNamedIcon(HWND hwnd, const std::string& name) {
    if (name.empty()) return 0;
    HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
    if (name[0] == '#') return LoadIcon(instance, MAKEINTRESOURCE(std::atoi(name.c_str() + 1)));
    return LoadIcon(instance, name.c_str());
}

void FitIcon(HWND hwnd) {
    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT StaticProc(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {

    switch (message) {
    case WM_CREATE:
        if (TypeOf(hwnd) == SS_ICON) {
            s->icon = LoadNamedIcon(hwnd, TextOf(hwnd));
            if (s->icon) FitIcon(hwnd);
        }
        return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        if (TypeOf(hwnd) == SS_ICON) {
            if (HICON icon = LoadNamedIcon(hwnd, TextOf(hwnd))) s->icon = icon;
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
        s->font = static_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s->font;
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = static_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case STM_GETICON: return s->icon;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<StaticState>(hwnd, message, wParam, lParam, StaticProc);
}

} // namespace win16::user::controls
