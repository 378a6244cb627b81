#include "user/nonclient/frame_painter.h"

#include "gdi/gdi_layer.h"
#include "user/nonclient/desktop_window.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

void Fill(HDC dc, INT left, INT top, INT right, INT bottom, INT color) {
    RECT r{left, top, right, bottom};
    if (r.left < r.right && r.top < r.bottom) FillRect(dc, &r, gdi::SystemBrush(color));
}

void Fill(HDC dc, const RECT& r, INT color) {
    Fill(dc, r.left, r.top, r.right, r.bottom, color);
}

// A ring `width` pixels wide along the inside of r.
void Ring(HDC dc, const RECT& r, INT width, INT color) {
    Fill(dc, r.left, r.top, r.right, static_cast<INT>(r.top + width), color);
    Fill(dc, r.left, static_cast<INT>(r.bottom - width), r.right, r.bottom, color);
    Fill(dc, r.left, r.top, static_cast<INT>(r.left + width), r.bottom, color);
    Fill(dc, static_cast<INT>(r.right - width), r.top, r.right, r.bottom, color);
}

void PaintRing(HDC dc, const FrameLayout& f, bool active) {
    const RECT& r = f.window;
    switch (f.kind) {
    case FrameKind::None: return;
    case FrameKind::Border: Ring(dc, r, 1, COLOR_WINDOWFRAME); return;
    case FrameKind::Dialog:
    case FrameKind::Thick: break;
    }
    // Outer and inner lines with the band between them: the border colours on a sizing frame, the
    // caption colour on a dialog frame.
    INT band = f.kind == FrameKind::Thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                          : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVEBORDER);
    Ring(dc, r, 1, COLOR_WINDOWFRAME);
    RECT b = r;
    InflateRect(&b, -1, -1);
    Ring(dc, b, static_cast<INT>(f.edge - 2), band);
    InflateRect(&b, static_cast<INT>(-(f.edge - 2)), static_cast<INT>(-(f.edge - 2)));
    Ring(dc, b, 1, COLOR_WINDOWFRAME);
    if (f.kind != FrameKind::Thick) return;
    // Notches across the band mark where the corners begin for sizing.
    INT reach = static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) + f.edge - 1);
    INT e = f.edge;
    for (INT y : {static_cast<INT>(r.top + reach), static_cast<INT>(r.bottom - reach - 1)}) {
        Fill(dc, r.left, y, static_cast<INT>(r.left + e), static_cast<INT>(y + 1), COLOR_WINDOWFRAME);
        Fill(dc, static_cast<INT>(r.right - e), y, r.right, static_cast<INT>(y + 1), COLOR_WINDOWFRAME);
    }
    for (INT x : {static_cast<INT>(r.left + reach), static_cast<INT>(r.right - reach - 1)}) {
        Fill(dc, x, r.top, static_cast<INT>(x + 1), static_cast<INT>(r.top + e), COLOR_WINDOWFRAME);
        Fill(dc, x, static_cast<INT>(r.bottom - e), static_cast<INT>(x + 1), r.bottom, COLOR_WINDOWFRAME);
    }
}

} // namespace

void PaintSystemMenuBox(HDC dc, const RECT& box) {
    Fill(dc, box.left, box.top, static_cast<INT>(box.right - 1), box.bottom, COLOR_BTNFACE);
    Fill(dc, static_cast<INT>(box.right - 1), box.top, box.right, box.bottom, COLOR_WINDOWFRAME);
    // The bar: white with a black outline and a shadow below and to the right.
    INT mid = static_cast<INT>((box.top + box.bottom) / 2);
    RECT bar{static_cast<INT>(box.left + 3), static_cast<INT>(mid - 2), static_cast<INT>(box.right - 5),
             static_cast<INT>(mid + 1)};
    Fill(dc, static_cast<INT>(bar.left + 1), static_cast<INT>(bar.top + 1), static_cast<INT>(bar.right + 1),
         static_cast<INT>(bar.bottom + 1), COLOR_BTNSHADOW);
    Fill(dc, bar, COLOR_WINDOWFRAME);
    Fill(dc, static_cast<INT>(bar.left + 1), static_cast<INT>(bar.top + 1), static_cast<INT>(bar.right - 1),
         static_cast<INT>(bar.bottom - 1), COLOR_BTNHIGHLIGHT);
}

namespace {

enum class Pointing : bool { Down, Up };

// A solid triangle `rows` high, centred on x with its flat side at y.
void Triangle(HDC dc, INT x, INT y, INT rows, Pointing pointing) {
    const bool up = pointing == Pointing::Up;
    for (INT i = 0; i < rows; ++i) {
        INT half = static_cast<INT>(rows - 1 - i);
        INT row = up ? static_cast<INT>(y - i) : static_cast<INT>(y + i);
        Fill(dc, static_cast<INT>(x - half), row, static_cast<INT>(x + half + 1), static_cast<INT>(row + 1),
             COLOR_BTNTEXT);
    }
}

void PaintCaption(HDC dc, const Window& w, const FrameLayout& f, bool active) {
    INT color = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    RECT bar = f.caption;
    if (!IsRectEmpty(&f.sysMenu)) bar.left = f.sysMenu.right;
    if (!IsRectEmpty(&f.minButton))
        bar.right = f.minButton.left;
    else if (!IsRectEmpty(&f.maxButton))
        bar.right = f.maxButton.left;
    Fill(dc, bar, color);
    Fill(dc, f.inside.left, f.caption.bottom, f.inside.right, static_cast<INT>(f.caption.bottom + 1),
         COLOR_WINDOWFRAME);
    if (!IsRectEmpty(&f.sysMenu)) PaintSystemMenuBox(dc, f.sysMenu);
    if (!IsRectEmpty(&f.maxButton))
        PaintCaptionButton(dc, f.maxButton, ButtonAt(w, HTMAXBUTTON), ButtonFace::Raised);
    if (!IsRectEmpty(&f.minButton))
        PaintCaptionButton(dc, f.minButton, CaptionButton::Minimize, ButtonFace::Raised);
    if (w.text.empty()) return;
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT text = bar;
    InflateRect(&text, -2, 0);
    DrawText(dc, w.text.c_str(), static_cast<INT>(w.text.size()), &text,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void PaintMenuBar(HDC dc, HWND hwnd, const FrameLayout& f) {
    Desktop* d = Desktop::tryCurrent();
    if (d && d->menus().paintMenuBar)
        d->menus().paintMenuBar(hwnd, dc, f.menuBar);
    else
        Fill(dc, f.menuBar, COLOR_MENU);
    Fill(dc, f.inside.left, f.menuBar.bottom, f.inside.right, static_cast<INT>(f.menuBar.bottom + 1),
         COLOR_WINDOWFRAME);
}

// The class icon, or the standard application icon for a class without one (whose window may still
// paint over it on WM_PAINT, as programs that draw their own icon do).
// What shows around an icon: the desktop, or for a child's icon (an MDI document) its parent's
// background.
void PaintIconBackground(User& u, HDC dc, const Window& w, const RECT& box) {
    const Window* parent = w.isChild() ? u.windows().find(w.parent) : nullptr;
    HBRUSH brush = parent && parent->cls ? parent->cls->background : 0;
    if (!brush) {
        Fill(dc, box, COLOR_BACKGROUND);
    } else if (brush <= COLOR_BTNHIGHLIGHT + 1) {
        Fill(dc, box, static_cast<INT>(brush - 1));
    } else {
        FillRect(dc, &box, brush);
    }
}

void PaintIcon(User& u, HDC dc, const Window& w, const RECT& box) {
    PaintIconBackground(u, dc, w, box);
    HICON icon = w.cls && w.cls->icon ? w.cls->icon : LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
    if (icon) DrawIcon(dc, box.left, box.top, icon);
}

} // namespace

CaptionButton ButtonAt(const Window& w, INT hit) {
    if (hit == HTMINBUTTON) return CaptionButton::Minimize;
    return (w.style & WS_MAXIMIZE) ? CaptionButton::Restore : CaptionButton::Maximize;
}

void PaintCaptionButton(HDC dc, const RECT& box, CaptionButton button, ButtonFace look) {
    const bool pressed = look == ButtonFace::Pressed;
    // A black line parts the button from the caption; the face is raised, or sunk while held down.
    Fill(dc, box.left, box.top, static_cast<INT>(box.left + 1), box.bottom, COLOR_WINDOWFRAME);
    RECT face{static_cast<INT>(box.left + 1), box.top, box.right, box.bottom};
    Fill(dc, face, COLOR_BTNFACE);
    INT light = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    Fill(dc, face.left, face.top, face.right, static_cast<INT>(face.top + 1), light);
    Fill(dc, face.left, face.top, static_cast<INT>(face.left + 1), face.bottom, light);
    if (!pressed) {
        Fill(dc, face.left, static_cast<INT>(face.bottom - 2), face.right, face.bottom, COLOR_BTNSHADOW);
        Fill(dc, static_cast<INT>(face.right - 2), face.top, face.right, face.bottom, COLOR_BTNSHADOW);
        Fill(dc, static_cast<INT>(face.left + 1), static_cast<INT>(face.bottom - 2), face.right,
             static_cast<INT>(face.bottom - 1), COLOR_BTNSHADOW);
    }
    INT shift = pressed ? 1 : 0;
    INT x = static_cast<INT>((face.left + face.right - 2) / 2 + shift);
    INT y = static_cast<INT>((face.top + face.bottom - 2) / 2 + shift);
    switch (button) {
    case CaptionButton::Minimize: Triangle(dc, x, static_cast<INT>(y - 1), 4, Pointing::Down); break;
    case CaptionButton::Maximize: Triangle(dc, x, static_cast<INT>(y + 2), 4, Pointing::Up); break;
    case CaptionButton::Restore:
        Triangle(dc, x, static_cast<INT>(y - 1), 4, Pointing::Up);
        Triangle(dc, x, static_cast<INT>(y + 1), 4, Pointing::Down);
        break;
    }
}

void PaintFrame(User& u, HWND hwnd, bool active, const gdi::Region* clip) {
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop() || !ShowsOnScreen(u, *w)) return;
    RECT box{0, 0, static_cast<INT>(w->windowRect.right - w->windowRect.left),
             static_cast<INT>(w->windowRect.bottom - w->windowRect.top)};
    FrameLayout f = LayoutFrame(*w, box);
    HDC dc = 0;
    if (!clip) {
        dc = GetWindowDC(hwnd);
    } else if (auto* gdi = gdi::Gdi::tryCurrent()) {
        gdi::Region screen = *clip;
        screen.offset(w->windowRect.left, w->windowRect.top);
        dc = gdi->openWindowDC(hwnd, gdi::WindowArea::Window, gdi::Children::AsStyled, screen);
    }
    if (!dc) return;
    if (f.iconic) {
        // An icon has no frame: a class icon comes with WM_PAINTICON; a class without one leaves the
        // icon to WM_PAINT, over the default one.
        if (!PaintsClassIcon(u, hwnd)) PaintIcon(u, dc, *w, box);
        ReleaseDC(hwnd, dc);
        return;
    }
    PaintRing(dc, f, active);
    if (!IsRectEmpty(&f.caption)) PaintCaption(dc, *w, f, active);
    if (!IsRectEmpty(&f.menuBar)) PaintMenuBar(dc, hwnd, f);
    if (!IsRectEmpty(&f.vscroll) || !IsRectEmpty(&f.hscroll)) {
        if (u.seams().paintScrollBars) u.seams().paintScrollBars(dc, *w, f);
        if (!IsRectEmpty(&f.sizeBox)) FillRect(dc, &f.sizeBox, gdi::SystemBrush(COLOR_BTNFACE));
    }
    ReleaseDC(hwnd, dc);
}

LRESULT EraseIconBackground(User& u, HWND hwnd, HDC dc) {
    Window* w = u.windows().find(hwnd);
    if (!w || !dc) return 0;
    RECT box{0, 0, static_cast<INT>(w->clientRect.right - w->clientRect.left),
             static_cast<INT>(w->clientRect.bottom - w->clientRect.top)};
    PaintIconBackground(u, dc, *w, box);
    return 1;
}

bool PaintsClassIcon(User& u, HWND hwnd) {
    Window* w = u.windows().find(hwnd);
    return w && (w->style & WS_MINIMIZE) && w->cls && w->cls->icon;
}

PaintMessage PaintMessageFor(User& u, HWND hwnd) {
    return PaintsClassIcon(u, hwnd) ? PaintMessage{WM_PAINTICON, TRUE} : PaintMessage{WM_PAINT, 0};
}

UINT EraseMessageFor(User& u, HWND hwnd) {
    return PaintsClassIcon(u, hwnd) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
}

void PaintIconWindow(User& u, HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (Window* w = u.windows().find(hwnd); w && dc && w->cls && w->cls->icon)
        DrawIcon(dc, 0, 0, w->cls->icon);
    EndPaint(hwnd, &ps);
}

bool IsFrameActive(User& u, HWND hwnd) {
    if (Desktop* d = Desktop::tryCurrent()) return d->frameActive(hwnd);
    return u.focusState().active() == hwnd;
}

void SetFrameActive(User&, HWND hwnd, bool active) {
    if (Desktop* d = Desktop::tryCurrent()) d->setFrameActive(hwnd, active);
}

void ForgetFrame(User& u, HWND hwnd) {
    SetFrameActive(u, hwnd, false);
}

} // namespace win16::user
