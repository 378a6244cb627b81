// The detail popup: a selected log line's detail text on a grey panel beside the main window.
#include "inspect.h"

#define POPUP_START_SIZE 200
#define POPUP_MIN_WIDTH 150
#define POPUP_MAX_WIDTH 250
#define POPUP_WIDTH_MARGIN 40
#define POPUP_HEIGHT_MARGIN 60
#define DETAIL_TEXT_MAX 511 // a detail block holds 512 bytes with its zero
#define BEVEL_DARK RGB(80, 80, 80)

HWND detailPopup;

void DrawBevel(HDC dc, INT left, INT top, INT right, INT bottom, INT kind) {
    HPEN dark;
    HPEN previous;

    dark = CreatePen(PS_SOLID, 1, BEVEL_DARK);
    previous = (HPEN)SelectObject(dc, kind == BEVEL_RAISED ? dark : GetStockObject(WHITE_PEN));
    MoveTo(dc, left, bottom);
    LineTo(dc, right, bottom);
    LineTo(dc, right, top);
    SelectObject(dc, kind == BEVEL_RAISED ? GetStockObject(WHITE_PEN) : dark);
    MoveTo(dc, left, bottom);
    LineTo(dc, left, top);
    LineTo(dc, right, top);
    SelectObject(dc, previous);
    DeleteObject(dark);
}

static void FreeText(SEGPTR text) {
    HGLOBAL block;

    block = LOWORD(GlobalHandle(SELECTOROF(text)));
    if (!block) return;
    GlobalUnlock(block);
    GlobalFree(block);
}

// The popup is given its own copy of the line's detail: the log frees a line's block when the line limit
// drops the line or Clear Window empties the list, and that can happen while the popup is open (also
// while it is being created, since with all windows watched its own messages are logged).
static SEGPTR CopyText(LPCSTR text) {
    HGLOBAL block;
    FarPtr<char> copy;

    block = GlobalAlloc(GMEM_ZEROINIT, (DWORD)lstrlen(text) + 1);
    if (!block) return 0;
    copy = GlobalLock(block);
    lstrcpy(copy, text);
    return copy.value();
}

// Reads the popup's text into buffer; empty when it has none.
static void ReadPopupText(HWND hwnd, LPSTR buffer) {
    SEGPTR text;

    buffer[0] = 0;
    text = (SEGPTR)GetWindowLong(hwnd, POPUP_TEXT);
    if (text) win16::FarReadText(text, buffer, DETAIL_TEXT_MAX);
}

static void PaintPopup(HWND hwnd) {
    PAINTSTRUCT ps;
    RECT client;
    RECT r;
    char text[DETAIL_TEXT_MAX + 1];

    BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &client);
    CopyRect(&r, &client);
    SetBkMode(ps.hdc, TRANSPARENT);
    FillRect(ps.hdc, &r, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    FrameRect(ps.hdc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ShrinkRect(&r, 1);
    DrawBevel(ps.hdc, r.left, r.top, r.right, r.bottom, BEVEL_RAISED);
    ShrinkRect(&r, 3);
    DrawBevel(ps.hdc, r.left, r.top, r.right, r.bottom, BEVEL_SUNKEN);
    ShrinkRect(&r, 1);
    ReadPopupText(hwnd, text);
    DrawText(ps.hdc, text, lstrlen(text), &r, DT_WORDBREAK);
    EndPaint(hwnd, &ps);
}

// Sizes the popup to its text: the widest line plus a margin, held between the two bounds, and the
// height of all lines plus a margin.
static void FitPopup(HWND popup, LPCSTR text) {
    HDC dc;
    RECT r;
    INT width;
    INT height;

    dc = GetWindowDC(popup);
    GetClientRect(popup, &r);
    if (text[0]) DrawText(dc, text, lstrlen(text), &r, DT_CALCRECT);
    width = (INT)(r.right - r.left + POPUP_WIDTH_MARGIN);
    if (width < POPUP_MIN_WIDTH) width = POPUP_MIN_WIDTH;
    if (width > POPUP_MAX_WIDTH) width = POPUP_MAX_WIDTH;
    height = (INT)(r.bottom - r.top + POPUP_HEIGHT_MARGIN);
    SetWindowPos(popup, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    ReleaseDC(popup, dc);
}

// The bottom edge of the list's line, in screen coordinates.
static INT LineBottom(HWND list, INT index) {
    HGLOBAL block;
    FarPtr<RECT> far;
    RECT item;
    POINT corner;

    SetRect(&item, 0, 0, 0, 0);
    block = GlobalAlloc(GMEM_ZEROINIT, sizeof(RECT));
    if (block) {
        far = GlobalLock(block);
        SendMessage(list, LB_GETITEMRECT, index, (LPARAM)far.value());
        item = far.read();
        GlobalUnlock(block);
        GlobalFree(block);
    }
    corner.x = 0;
    corner.y = item.bottom;
    ClientToScreen(list, &corner);
    return corner.y;
}

void showDetailPopup(HWND list) {
    char text[DETAIL_TEXT_MAX + 1];
    RECT mainRect;
    LONG index;
    SEGPTR detail;
    SEGPTR copy;
    BOOL shown;
    INT x;
    INT y;

    // The line, its text and its place are taken before the old popup goes: when the popup is watched,
    // its last messages are logged as it is destroyed, and each new line moves the selection and
    // scrolls the list, so that afterwards the selection no longer names the line the user chose.
    index = SendMessage(list, LB_GETCURSEL, 0, 0L);
    detail = index == LB_ERR ? 0 : (SEGPTR)SendMessage(list, LB_GETITEMDATA, (WPARAM)index, 0L);
    // No line selected, or a line whose detail never arrived: nothing to show.
    shown = detail != 0 && (LONG)detail != LB_ERR && win16::FarReadText(detail, text, DETAIL_TEXT_MAX) >= 0;
    x = 0;
    y = 0;
    if (shown) {
        GetWindowRect(mainWindow, &mainRect);
        x = mainRect.right;
        y = LineBottom(list, (INT)index);
    }

    if (IsWindow(detailPopup)) DestroyWindow(detailPopup);
    detailPopup = 0;
    if (!shown) return;
    copy = CopyText(text);
    if (!copy) return;

    detailPopup = CreateWindow("MXShowMessage", "", WS_POPUP | WS_VISIBLE, x, y, POPUP_START_SIZE,
                               POPUP_START_SIZE, 0, 0, hInst, copy);
    if (!detailPopup) {
        FreeText(copy);
        return;
    }
    FitPopup(detailPopup, text);
    SetFocus(list);
}

LRESULT CALLBACK DetailPopupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CREATESTRUCT cs;
    SEGPTR text;

    switch (message) {
    case WM_CREATE:
        cs = FarPtr<CREATESTRUCT>((SEGPTR)lParam).read();
        SetWindowLong(hwnd, POPUP_TEXT, (LONG)cs.lpCreateParams);
        return 0;

    case WM_PAINT: PaintPopup(hwnd); return 0;

    case WM_KEYDOWN:
        if (wParam == VK_RETURN) DestroyWindow(hwnd);
        return 0;

    case WM_DESTROY:
        // Window handles are reused at once: a popup closed by Enter must not leave its handle in
        // detailPopup, or the next selection would destroy whatever window got that handle next.
        if (detailPopup == hwnd) detailPopup = 0;
        // The copy of the text belongs to the popup.
        text = (SEGPTR)GetWindowLong(hwnd, POPUP_TEXT);
        SetWindowLong(hwnd, POPUP_TEXT, 0L);
        if (text) FreeText(text);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
