#include "user/controls/button.h"

#include <algorithm>
#include <string>

#include "user/controls/control_font.h"
#include "user/controls/control_layer.h"
#include "user/controls/control_proc.h"
#include "user/controls/face_painter.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

enum class Kind { Push, Check, Radio, Group, User, OwnerDraw };

struct ButtonState : ControlState {
    UINT check = 0;
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the mouse holds it
    bool spaceDown = false;
    HFONT font = 0;
};

using StatePtr = std::shared_ptr<ButtonState>;

UINT TypeOf(HWND hwnd) {
    return static_cast<UINT>(StyleOf(hwnd) & 0x0F);
}

Kind KindOf(UINT type) {
    switch (type) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return Kind::Push;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return Kind::Check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return Kind::Radio;
    case BS_GROUPBOX: return Kind::Group;
    case BS_USERBUTTON: return Kind::User;
    case BS_OWNERDRAW: return Kind::OwnerDraw;
    default: return Kind::Push;
    }
}

Kind KindOfWindow(HWND hwnd) {
    return KindOf(TypeOf(hwnd));
}

std::string TextOf(HWND hwnd) {
    char buffer[256] = {};
    INT n = GetWindowText(hwnd, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(std::max<INT>(0, n)));
}

// ---- drawing

// The focus frame goes one pixel round the text and stays within limit (none when limit is null).
void DrawLabel(HDC dc, HWND hwnd, const ButtonState& s, RECT area, UINT format, const RECT* limit) {
    std::string text = TextOf(hwnd);
    HGDIOBJ oldFont = SelectObject(dc, FontOrSystem(s.font));
    INT oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = 0;
    bool gray = !IsWindowEnabled(hwnd);
    if (gray) oldColor = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &area, format | DT_SINGLELINE);
    if (gray) SetTextColor(dc, oldColor);
    if (limit && s.focused && !text.empty()) {
        RECT measured = area;
        DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &measured,
                 format | DT_SINGLELINE | DT_CALCRECT);
        // DT_CALCRECT keeps the left edge; place the frame where the text was aligned.
        INT w = measured.right - measured.left, h = measured.bottom - measured.top;
        INT x = (format & DT_CENTER) ? static_cast<INT>((area.left + area.right - w) / 2) : area.left;
        INT y = (format & DT_VCENTER) ? static_cast<INT>((area.top + area.bottom - h) / 2) : area.top;
        RECT frame{static_cast<INT>(x - 1), static_cast<INT>(y - 1), static_cast<INT>(x + w + 1),
                   static_cast<INT>(y + h + 1)};
        IntersectRect(&frame, &frame, limit);
        DrawFocusDots(dc, frame);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void DrawOwner(HWND hwnd, const ButtonState& s, HDC dc, UINT action) {
    RECT client{};
    GetClientRect(hwnd, &client);
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_BUTTON;
    di.CtlID = ControlId(hwnd);
    di.itemID = 0;
    di.itemAction = action;
    di.itemState = static_cast<UINT>((s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED));
    di.hwndItem = hwnd;
    di.hDC = dc;
    di.rcItem = client;
    SendDrawItem(NotifyTarget(hwnd), di);
}

void Draw(HWND hwnd, const ButtonState& s, HDC dc, UINT action) {
    Kind kind = KindOfWindow(hwnd);
    if (kind == Kind::OwnerDraw) {
        DrawOwner(hwnd, s, dc, action);
        return;
    }
    if (kind == Kind::User) {
        NotifyCommand(hwnd, BN_PAINT);
        return;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_BTN);
    DWORD style = StyleOf(hwnd);
    switch (kind) {
    case Kind::Push: {
        FillRect(dc, &client, brush);
        DrawPushButtonFrame(dc, client, s.pushed ? FaceLook::Pressed : FaceLook::Raised,
                            TypeOf(hwnd) == BS_DEFPUSHBUTTON);
        RECT label{static_cast<INT>(client.left + 3), static_cast<INT>(client.top + 3),
                   static_cast<INT>(client.right - 3), static_cast<INT>(client.bottom - 3)};
        if (s.pushed) OffsetRect(&label, 1, 1);
        COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawLabel(dc, hwnd, s, label, DT_CENTER | DT_VCENTER, &label);
        SetTextColor(dc, old);
        break;
    }
    case Kind::Check:
    case Kind::Radio: {
        FillRect(dc, &client, brush);
        INT box = std::min<INT>(13, static_cast<INT>(client.bottom - client.top));
        bool textLeft = (style & BS_LEFTTEXT) != 0;
        INT top = static_cast<INT>(client.top + (client.bottom - client.top - box) / 2);
        RECT mark =
            textLeft
                ? RECT{static_cast<INT>(client.right - box), top, client.right, static_cast<INT>(top + box)}
                : RECT{client.left, top, static_cast<INT>(client.left + box), static_cast<INT>(top + box)};
        if (kind == Kind::Check)
            DrawCheckMark(dc, mark, s.check, s.pushed);
        else
            DrawRadioMark(dc, mark, s.check != 0, s.pushed);
        RECT label = textLeft
                         ? RECT{client.left, client.top, static_cast<INT>(mark.left - 4), client.bottom}
                         : RECT{static_cast<INT>(mark.right + 4), client.top, client.right, client.bottom};
        // The frame may reach into the gap beside the mark, so it clears the text's first column.
        DrawLabel(dc, hwnd, s, label, DT_LEFT | DT_VCENTER, &client);
        break;
    }
    case Kind::Group: {
        FontMeasures m = MeasureFont(s.font);
        RECT frame{client.left, static_cast<INT>(client.top + m.height / 2), client.right, client.bottom};
        FrameBox(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
        std::string text = TextOf(hwnd);
        if (!text.empty()) {
            INT w = TextWidth(s.font, text);
            RECT label{static_cast<INT>(client.left + 8), client.top,
                       static_cast<INT>(std::min<INT>(client.right, client.left + 8 + w + 4)),
                       static_cast<INT>(client.top + m.height)};
            FillRect(dc, &label, brush);
            label.left += 2;
            DrawLabel(dc, hwnd, s, label, DT_LEFT | DT_TOP, nullptr);
        }
        break;
    }
    default: break;
    }
}

void Redraw(HWND hwnd, const ButtonState& s, UINT action) {
    if (!IsWindowVisible(hwnd)) return;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    Draw(hwnd, s, dc, action);
    ReleaseDC(hwnd, dc);
}

// ---- state changes

void SetPushed(HWND hwnd, const StatePtr& s, bool pushed) {
    if (s->pushed == pushed) return;
    s->pushed = pushed;
    if (KindOfWindow(hwnd) == Kind::User) NotifyCommand(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
    if (s->alive) Redraw(hwnd, *s, ODA_SELECT);
}

bool IsAutoRadio(HWND hwnd) {
    char cls[16] = {};
    GetClassName(hwnd, cls, sizeof cls);
    return lstrcmpi(cls, "Button") == 0 && (StyleOf(hwnd) & 0x0F) == BS_AUTORADIOBUTTON;
}

// Checks hwnd and clears the other automatic radio buttons of its group (from the sibling with
// WS_GROUP before it up to the next one).
void CheckInGroup(HWND hwnd) {
    HWND first = hwnd;
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (StyleOf(h) & WS_GROUP)) break;
        if (h != hwnd && IsAutoRadio(h)) SendMessage(h, BM_SETCHECK, 0, 0);
    }
    SendMessage(hwnd, BM_SETCHECK, 1, 0);
}

void Click(HWND hwnd, const StatePtr& s) {
    switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, s->check ? 0 : 1, 0); break;
    case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(hwnd); break;
    default: break;
    }
    if (s->alive) NotifyCommand(hwnd, BN_CLICKED);
}

void EndPress(HWND hwnd, const StatePtr& s) {
    s->tracking = false;
    s->spaceDown = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    SetPushed(hwnd, s, false);
}

LRESULT DialogCode(HWND hwnd) {
    switch (TypeOf(hwnd)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT SetCheck(HWND hwnd, const StatePtr& s, WPARAM wParam) {
    Kind kind = KindOfWindow(hwnd);
    if (kind != Kind::Check && kind != Kind::Radio) return 0;
    UINT type = TypeOf(hwnd);
    UINT check = (type == BS_3STATE || type == BS_AUTO3STATE) ? std::min<UINT>(wParam, 2) : (wParam ? 1 : 0);
    if (check != s->check) {
        s->check = check;
        Redraw(hwnd, *s, ODA_DRAWENTIRE);
    }
    return 0;
}

LRESULT ButtonProc(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {
    Kind kind = KindOfWindow(hwnd);

    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) Draw(hwnd, *s, dc, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST:
        if (kind == Kind::Group) return HTTRANSPARENT;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_LBUTTONDBLCLK:
        if (kind == Kind::Radio || kind == Kind::User || kind == Kind::OwnerDraw) {
            NotifyCommand(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (kind == Kind::Group) return 0;
        if (GetFocus() != hwnd) SetFocus(hwnd);
        if (!s->alive) return 0;
        s->tracking = true;
        SetCapture(hwnd);
        SetPushed(hwnd, s, true);
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking) {
            RECT client{};
            GetClientRect(hwnd, &client);
            POINT pt{static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))};
            SetPushed(hwnd, s, PtInRect(&client, pt) != 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            bool clicked = s->pushed;
            EndPress(hwnd, s);
            if (clicked && s->alive) Click(hwnd, s);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && kind != Kind::Group && !s->tracking && !(HIWORD(lParam) & KF_REPEAT)) {
            s->spaceDown = true;
            SetPushed(hwnd, s, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && s->spaceDown) {
            bool clicked = s->pushed;
            EndPress(hwnd, s);
            if (clicked && s->alive) Click(hwnd, s);
        }
        return 0;
    case WM_CANCELMODE:
        if (s->tracking || s->spaceDown) EndPress(hwnd, s);
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        Redraw(hwnd, *s, ODA_FOCUS);
        // Reaching an automatic radio button from the keyboard chooses it.
        if (s->alive && TypeOf(hwnd) == BS_AUTORADIOBUTTON && !s->check && GetKeyState(VK_LBUTTON) >= 0)
            Click(hwnd, s);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        if (s->tracking || s->spaceDown) EndPress(hwnd, s);
        if (s->alive) Redraw(hwnd, *s, ODA_FOCUS);
        return 0;
    case WM_ENABLE:
        if (!wParam && kind == Kind::User) NotifyCommand(hwnd, BN_DISABLE);
        if (s->alive) Redraw(hwnd, *s, ODA_DRAWENTIRE);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        s->font = static_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s->font;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: return SetCheck(hwnd, s, wParam);
    case BM_GETSTATE:
        return static_cast<LRESULT>(s->check | (s->pushed ? 0x0004 : 0) | (s->focused ? 0x0008 : 0));
    case BM_SETSTATE: SetPushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE: {
        DWORD style = StyleOf(hwnd);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFUL) | (wParam & 0xFF)));
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<ButtonState>(hwnd, message, wParam, lParam, ButtonProc);
}

} // namespace win16::user::controls
