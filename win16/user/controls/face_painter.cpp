#include "user/controls/face_painter.h"

#include "user/controls/geometry.h"

#include <algorithm>

#include "windows.h"

namespace win16::user::controls {

namespace {

void Fill(HDC dc, INT l, INT t, INT r, INT b, COLORREF color) {
    if (r <= l || b <= t) return;
    RECT box = Rect(l, t, r, b);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

} // namespace

void FrameBox(HDC dc, const RECT& rect, COLORREF color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    Fill(dc, rect.left, rect.top, rect.right, rect.top + 1, color);
    Fill(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, color);
    Fill(dc, rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1, color);
    Fill(dc, rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1, color);
}

void DrawButtonFace(HDC dc, const RECT& rect, FaceLook look) {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Fill(dc, rect.left, rect.top, rect.right, rect.bottom, face);
    if (look == FaceLook::Pressed) {
        Fill(dc, rect.left, rect.top, rect.right, rect.top + 1, shadow);
        Fill(dc, rect.left, rect.top, rect.left + 1, rect.bottom, shadow);
        return;
    }
    Fill(dc, rect.left, rect.top, rect.right - 1, rect.top + 1, light);
    Fill(dc, rect.left, rect.top, rect.left + 1, rect.bottom - 1, light);
    Fill(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom, shadow);
    Fill(dc, rect.right - 1, rect.top, rect.right, rect.bottom, shadow);
    if (rect.right - rect.left > 4 && rect.bottom - rect.top > 4) {
        Fill(dc, rect.left + 1, rect.bottom - 2, rect.right - 1, rect.bottom - 1, shadow);
        Fill(dc, rect.right - 2, rect.top + 1, rect.right - 1, rect.bottom - 1, shadow);
    }
}

void DrawPushButtonFrame(HDC dc, const RECT& rect, FaceLook look, bool isDefault) {
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    COLORREF behind = GetSysColor(COLOR_WINDOW);
    INT thick = isDefault ? 2 : 1;
    for (INT i = 0; i < thick; ++i) {
        RECT ring = Inset(rect, i);
        FrameBox(dc, ring, frame);
    }
    // Cut corners, as the rounded buttons have.
    SetPixel(dc, rect.left, rect.top, behind);
    SetPixel(dc, rect.right - 1, rect.top, behind);
    SetPixel(dc, rect.left, rect.bottom - 1, behind);
    SetPixel(dc, rect.right - 1, rect.bottom - 1, behind);
    RECT inner = Inset(rect, thick);
    DrawButtonFace(dc, inner, look);
}

void DrawArrowButton(HDC dc, const RECT& rect, ArrowDirection direction, bool pressed, bool enabled) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    FrameBox(dc, rect, GetSysColor(COLOR_WINDOWFRAME));
    RECT inner = Inset(rect, 1);
    DrawButtonFace(dc, inner, pressed ? FaceLook::Pressed : FaceLook::Raised);
    COLORREF ink = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_BTNSHADOW);
    INT w = inner.right - inner.left;
    INT h = inner.bottom - inner.top;
    INT size = std::max<INT>(1, std::min(w, h) / 3);
    INT cx = inner.left + w / 2 + (pressed ? 1 : 0);
    INT cy = inner.top + h / 2 + (pressed ? 1 : 0);
    // A filled triangle, one row (or column) at a time.
    for (INT i = 0; i < size; ++i) {
        switch (direction) {
        case ArrowDirection::Up:
            Fill(dc, cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1, ink);
            break;
        case ArrowDirection::Down:
            Fill(dc, cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1, ink);
            break;
        case ArrowDirection::Left:
            Fill(dc, cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1, ink);
            break;
        case ArrowDirection::Right:
            Fill(dc, cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1, ink);
            break;
        }
    }
}

void DrawCheckMark(HDC dc, const RECT& box, UINT check, bool pushed) {
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    Fill(dc, box.left, box.top, box.right, box.bottom, GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    FrameBox(dc, box, frame);
    if (check == 2) {
        Fill(dc, box.left + 2, box.top + 2, box.right - 2, box.bottom - 2, GetSysColor(COLOR_BTNSHADOW));
    } else if (check == 1) {
        INT n = std::min(box.right - box.left, box.bottom - box.top) - 2;
        for (INT i = 0; i < n; ++i) {
            SetPixel(dc, box.left + 1 + i, box.top + 1 + i, frame);
            SetPixel(dc, box.right - 2 - i, box.top + 1 + i, frame);
        }
    }
}

void DrawRadioMark(HDC dc, const RECT& box, bool checked, bool pushed) {
    HBRUSH fill = CreateSolidBrush(GetSysColor(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (checked) {
        HBRUSH dot = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        SelectObject(dc, dot);
        INT inset = std::max<INT>(3, (box.right - box.left) / 3);
        Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
        SelectObject(dc, fill);
        DeleteObject(dot);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    DeleteObject(pen);
}

void DrawFocusDots(HDC dc, const RECT& rect) {
    for (INT x = rect.left; x < rect.right; x += 2) {
        RECT top = Rect(x, rect.top, x + 1, rect.top + 1);
        RECT bottom = Rect(x, rect.bottom - 1, x + 1, rect.bottom);
        InvertRect(dc, &top);
        if (rect.bottom - 1 > rect.top) InvertRect(dc, &bottom);
    }
    for (INT y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        RECT left = Rect(rect.left, y, rect.left + 1, y + 1);
        RECT right = Rect(rect.right - 1, y, rect.right, y + 1);
        InvertRect(dc, &left);
        if (rect.right - 1 > rect.left) InvertRect(dc, &right);
    }
}

} // namespace win16::user::controls
