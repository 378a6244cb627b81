// CLOCK: the time of day in an analogue or a digital face, chosen from the Settings menu. A timer
// each second moves it on; WM_TIMECHANGE (from whoever set the time) has it read the time at once. The
// class has no icon, so a minimized CLOCK paints its face in the icon itself. The face chosen is kept
// only while CLOCK runs.
#include <windows.h>
#include <dos.h>

#include "samples/clock/clock.h"

#define TICK_TIMER 1
#define SMALLER(a, b) ((a) < (b) ? (a) : (b))

// sin(6 degrees * i) in thousandths: the angle of each minute mark, clockwise from twelve.
static const int sine[60] = {
    0,     105,  208,  309,  407,  500,  588,  669,  743,  809,  866,  914,  951,  978,  995,
    1000,  995,  978,  951,  914,  866,  809,  743,  669,  588,  500,  407,  309,  208,  105,
    0,     -105, -208, -309, -407, -500, -588, -669, -743, -809, -866, -914, -951, -978, -995,
    -1000, -995, -978, -951, -914, -866, -809, -743, -669, -588, -500, -407, -309, -208, -105,
};

static BOOL digital;
static struct _dostime_t now;

// The point at minute mark `mark` (0..59), `length` thousandths of the radius from the centre.
static POINT MarkPoint(POINT centre, int radius, int mark, int length) {
    POINT p;
    long reach = (long)radius * length / 1000;
    p.x = (INT)(centre.x + reach * sine[mark % 60] / 1000);
    p.y = (INT)(centre.y - reach * sine[(mark + 15) % 60] / 1000);
    return p;
}

// A hand as a narrow diamond from the centre to its tip.
static void DrawHand(HDC hdc, POINT centre, int radius, int mark, int length, int width) {
    POINT points[4];
    points[0] = MarkPoint(centre, radius, mark + 30, width);
    points[1] = MarkPoint(centre, radius, mark + 15, width);
    points[2] = MarkPoint(centre, radius, mark, length);
    points[3] = MarkPoint(centre, radius, mark + 45, width);
    Polygon(hdc, points, 4);
}

static void PaintAnalog(HDC hdc, const RECT* rc, BOOL iconic) {
    POINT centre, p;
    int radius, i, dot;
    HPEN hPen, hOldPen;
    HBRUSH hOldBrush;

    centre.x = (INT)((rc->left + rc->right) / 2);
    centre.y = (INT)((rc->top + rc->bottom) / 2);
    radius = SMALLER(rc->right - rc->left, rc->bottom - rc->top) / 2 - (iconic ? 1 : 4);
    if (radius < 4) return;
    hOldBrush = (HBRUSH)SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Ellipse(hdc, centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    // The hour marks; the minute marks only where there is room.
    dot = radius / 24 + 1;
    for (i = 0; i < 60; i++) {
        if (i % 5 && (iconic || radius < 60)) continue;
        p = MarkPoint(centre, radius, i, 880);
        if (i % 5)
            SetPixel(hdc, p.x, p.y, RGB(0, 0, 0));
        else
            Rectangle(hdc, p.x - dot, p.y - dot, p.x + dot + 1, p.y + dot + 1);
    }
    DrawHand(hdc, centre, radius, (now.hour % 12) * 5 + now.minute / 12, 500, 60);
    DrawHand(hdc, centre, radius, now.minute, 780, 45);
    if (!iconic) {
        hPen = CreatePen(PS_SOLID, 1, RGB(128, 0, 0));
        hOldPen = (HPEN)SelectObject(hdc, hPen);
        p = MarkPoint(centre, radius, now.second, 820);
        MoveTo(hdc, centre.x, centre.y);
        LineTo(hdc, p.x, p.y);
        SelectObject(hdc, hOldPen);
        DeleteObject(hPen);
    }
    SelectObject(hdc, hOldBrush);
}

static void PaintDigital(HDC hdc, RECT* rc, BOOL iconic) {
    char text[16];
    int height = rc->bottom - rc->top;
    int width = rc->right - rc->left;
    HFONT hFont, hOldFont;

    // An icon has room for the hours and minutes only.
    if (iconic)
        wsprintf(text, "%02d:%02d", now.hour, now.minute);
    else
        wsprintf(text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    height = SMALLER(height / 2, width / (iconic ? 3 : 5));
    hFont = CreateFont(height, 0, 0, 0, iconic ? FW_NORMAL : FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                       VARIABLE_PITCH | FF_SWISS, "Helv");
    hOldFont = (HFONT)SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
}

static void SetFace(HWND hwnd, BOOL toDigital) {
    HMENU hMenu = GetMenu(hwnd);
    digital = toDigital;
    CheckMenuItem(hMenu, IDM_ANALOG, digital ? MF_UNCHECKED : MF_CHECKED);
    CheckMenuItem(hMenu, IDM_DIGITAL, digital ? MF_CHECKED : MF_UNCHECKED);
    InvalidateRect(hwnd, NULL, TRUE);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Clock shows the time of day.", "About Clock", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ClockWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    RECT rc;
    struct _dostime_t time;

    switch (message) {
    case WM_CREATE:
        _dos_gettime(&now);
        SetTimer(hwnd, TICK_TIMER, 1000, NULL);
        return 0;

    case WM_TIMER:
        _dos_gettime(&time);
        if (time.second != now.second || time.minute != now.minute || time.hour != now.hour) {
            // An icon shows no seconds, so it changes once a minute.
            if (!IsIconic(hwnd) || time.minute != now.minute || time.hour != now.hour)
                InvalidateRect(hwnd, NULL, TRUE);
            now = time;
        }
        return 0;

    case WM_TIMECHANGE:
        _dos_gettime(&now);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_ANALOG: SetFace(hwnd, FALSE); return 0;
        case IDM_DIGITAL: SetFace(hwnd, TRUE); return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        }
        break;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &rc);
        if (digital)
            PaintDigital(ps.hdc, &rc, IsIconic(hwnd));
        else
            PaintAnalog(ps.hdc, &rc, IsIconic(hwnd));
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, TICK_TIMER);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;

    (void)lpCmdLine;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ClockWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        // No class icon: a minimized clock paints its own.
        wc.hIcon = 0;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszMenuName = "ClockMenu";
        wc.lpszClassName = CLOCK_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    hwnd = CreateWindow(CLOCK_CLASS, "Clock", WS_OVERLAPPEDWINDOW, 400, 40, 200, 200, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
