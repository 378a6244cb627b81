// CLOCK: the time of day in an analogue or a digital face, chosen from the Settings menu, which also
// hides the title and menu (a double click on the clock brings them back), shows or hides the seconds
// and shows the date. A timer each second moves it on; WM_TIMECHANGE (from whoever set the time) has it
// read the time at once. The class has no icon, so a minimized CLOCK paints its face in the icon
// itself. The choices are written to CLOCK.INI as they are made, the window's place as CLOCK ends, and
// both are read back at the next start.
#include <windows.h>
#include <dos.h>

#include "samples/clock/clock.h"
#include "samples/clock/clockplace.h"

#define TICK_TIMER 1
#define SMALLER(a, b) ((a) < (b) ? (a) : (b))
#define TITLE_STYLE (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define MIN_SIZE 40

static const char iniFile[] = "CLOCK.INI";
static const char iniSection[] = "Clock";

// sin(6 degrees * i) in thousandths: the angle of each minute mark, clockwise from twelve.
static const int sine[60] = {
    0,     105,  208,  309,  407,  500,  588,  669,  743,  809,  866,  914,  951,  978,  995,
    1000,  995,  978,  951,  914,  866,  809,  743,  669,  588,  500,  407,  309,  208,  105,
    0,     -105, -208, -309, -407, -500, -588, -669, -743, -809, -866, -914, -951, -978, -995,
    -1000, -995, -978, -951, -914, -866, -809, -743, -669, -588, -500, -407, -309, -208, -105,
};

static HMENU hMenu;
static BOOL digital, noTitle, showSeconds = TRUE, showDate;
static struct _dostime_t now;
static struct _dosdate_t today;

// The choices CLOCK keeps, under their keys in CLOCK.INI.
static const struct {
    LPCSTR key;
    BOOL* value;
} choices[] = {
    {"Digital", &digital},
    {"NoTitle", &noTitle},
    {"Seconds", &showSeconds},
    {"Date", &showDate},
};
#define NUM_CHOICES ((int)(sizeof choices / sizeof choices[0]))

static void ReadChoices(void) {
    int i;

    for (i = 0; i < NUM_CHOICES; i++)
        *choices[i].value = GetPrivateProfileInt(iniSection, choices[i].key, *choices[i].value, iniFile) != 0;
}

static void SaveChoice(BOOL* value) {
    int i;

    for (i = 0; i < NUM_CHOICES; i++)
        if (choices[i].value == value)
            WritePrivateProfileString(iniSection, choices[i].key, *value ? "1" : "0", iniFile);
}

// The window's last place; FALSE when none is kept or it would not be seen.
static BOOL ReadPlace(RECT* rc) {
    char text[48];

    GetPrivateProfileString(iniSection, "Position", "", text, sizeof text, iniFile);
    if (!ReadPlaceText(text, rc)) return FALSE;
    return rc->right - rc->left >= MIN_SIZE && rc->bottom - rc->top >= MIN_SIZE && rc->right > 0 &&
           rc->bottom > 0 && rc->left < GetSystemMetrics(SM_CXSCREEN) &&
           rc->top < GetSystemMetrics(SM_CYSCREEN);
}

static void SavePlace(HWND hwnd) {
    WINDOWPLACEMENT wp;
    char text[48];

    wp.length = sizeof wp;
    if (!GetWindowPlacement(hwnd, &wp)) return;
    wsprintf(text, "%d,%d,%d,%d", wp.rcNormalPosition.left, wp.rcNormalPosition.top,
             wp.rcNormalPosition.right, wp.rcNormalPosition.bottom);
    WritePrivateProfileString(iniSection, "Position", text, iniFile);
    WritePrivateProfileString(iniSection, "Maximized", IsZoomed(hwnd) ? "1" : "0", iniFile);
}

static void DateText(char* text) {
    wsprintf(text, "%02d/%02d/%02d", today.month, today.day, today.year % 100);
}

// The analogue face has no room for the date, so it goes in the title.
static void SetCaption(HWND hwnd) {
    char text[32];

    lstrcpy(text, "Clock");
    if (showDate && !digital) {
        lstrcat(text, " - ");
        DateText(text + lstrlen(text));
    }
    SetWindowText(hwnd, text);
}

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
    if (!iconic && showSeconds) {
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

static void DrawLine(HDC hdc, LPCSTR text, RECT* rc, int height, int weight) {
    HFONT hFont, hOldFont;

    hFont = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                       "Helv");
    hOldFont = (HFONT)SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, text, -1, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
}

static void PaintDigital(HDC hdc, RECT* rc, BOOL iconic) {
    char text[16];
    RECT line = *rc;
    int height = rc->bottom - rc->top;
    int width = rc->right - rc->left;
    BOOL seconds = showSeconds && !iconic;
    BOOL date = showDate && !iconic;

    // An icon has room for the hours and minutes only.
    if (seconds)
        wsprintf(text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    else
        wsprintf(text, "%02d:%02d", now.hour, now.minute);
    height = SMALLER(height / 2, width / (seconds ? 5 : 3));
    if (date) line.bottom = rc->top + (rc->bottom - rc->top) * 2 / 3;
    DrawLine(hdc, text, &line, height, iconic ? FW_NORMAL : FW_BOLD);
    if (date) {
        line.top = line.bottom;
        line.bottom = rc->bottom;
        DateText(text);
        DrawLine(hdc, text, &line, SMALLER(height / 2, width / 5), FW_NORMAL);
    }
}

static void SetFace(HWND hwnd, BOOL toDigital) {
    digital = toDigital;
    CheckMenuItem(hMenu, IDM_ANALOG, digital ? MF_UNCHECKED : MF_CHECKED);
    CheckMenuItem(hMenu, IDM_DIGITAL, digital ? MF_CHECKED : MF_UNCHECKED);
    SetCaption(hwnd);
    InvalidateRect(hwnd, NULL, TRUE);
}

// Seconds and Date: the item's check follows the choice.
static void SetShown(HWND hwnd, UINT id, BOOL* value, BOOL show) {
    *value = show;
    CheckMenuItem(hMenu, id, show ? MF_CHECKED : MF_UNCHECKED);
    SetCaption(hwnd);
    InvalidateRect(hwnd, NULL, TRUE);
}

// Without a title the clock has no caption and no menu: only its frame, and the face to drag it by.
static void SetNoTitle(HWND hwnd, BOOL hide) {
    LONG style = GetWindowLong(hwnd, GWL_STYLE);

    noTitle = hide;
    CheckMenuItem(hMenu, IDM_NOTITLE, hide ? MF_CHECKED : MF_UNCHECKED);
    SetWindowLong(hwnd, GWL_STYLE, hide ? style & ~TITLE_STYLE : style | TITLE_STYLE);
    SetMenu(hwnd, hide ? 0 : hMenu);
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(hwnd, NULL, TRUE);
}

static void About(HWND hwnd) {
    MessageBox(hwnd, "Clock shows the time of day.", "About Clock", MB_OK | MB_ICONINFORMATION);
}

LRESULT CALLBACK ClockWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    RECT rc;
    struct _dostime_t time;
    struct _dosdate_t date;
    LRESULT hit;

    switch (message) {
    case WM_CREATE:
        _dos_gettime(&now);
        _dos_getdate(&today);
        SetTimer(hwnd, TICK_TIMER, 1000, NULL);
        return 0;

    case WM_TIMER:
        _dos_gettime(&time);
        _dos_getdate(&date);
        if (date.day != today.day || date.month != today.month || date.year != today.year) {
            today = date;
            SetCaption(hwnd);
            InvalidateRect(hwnd, NULL, TRUE);
        }
        // Without seconds (and in an icon, which shows none) the face changes once a minute.
        if (time.minute != now.minute || time.hour != now.hour ||
            (time.second != now.second && showSeconds && !IsIconic(hwnd)))
            InvalidateRect(hwnd, NULL, TRUE);
        now = time;
        return 0;

    case WM_TIMECHANGE:
        _dos_gettime(&now);
        _dos_getdate(&today);
        SetCaption(hwnd);
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case IDM_ANALOG:
            SetFace(hwnd, FALSE);
            SaveChoice(&digital);
            return 0;
        case IDM_DIGITAL:
            SetFace(hwnd, TRUE);
            SaveChoice(&digital);
            return 0;
        case IDM_NOTITLE:
            SetNoTitle(hwnd, TRUE);
            SaveChoice(&noTitle);
            return 0;
        case IDM_SECONDS:
            SetShown(hwnd, IDM_SECONDS, &showSeconds, !showSeconds);
            SaveChoice(&showSeconds);
            return 0;
        case IDM_DATE:
            SetShown(hwnd, IDM_DATE, &showDate, !showDate);
            SaveChoice(&showDate);
            return 0;
        case IDM_ABOUT: About(hwnd); return 0;
        }
        break;

    case WM_NCHITTEST:
        // Without a caption the face is where the clock is dragged.
        hit = DefWindowProc(hwnd, message, wParam, lParam);
        return noTitle && hit == HTCLIENT ? HTCAPTION : hit;

    case WM_NCLBUTTONDBLCLK:
        if (!noTitle || wParam != HTCAPTION) break;
        SetNoTitle(hwnd, FALSE);
        SaveChoice(&noTitle);
        return 0;

    case WM_LBUTTONDBLCLK:
        SetNoTitle(hwnd, TRUE);
        SaveChoice(&noTitle);
        return 0;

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
        SavePlace(hwnd);
        // Without a title the menu is nobody's, and would outlive the window.
        if (noTitle) DestroyMenu(hMenu);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    RECT place;

    (void)lpCmdLine;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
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
    ReadChoices();
    if (!ReadPlace(&place)) SetRect(&place, 400, 40, 600, 240);
    hwnd = CreateWindow(CLOCK_CLASS, "Clock", WS_OVERLAPPEDWINDOW, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, 0, 0, hInstance, 0L);
    if (!hwnd) return 1;
    hMenu = GetMenu(hwnd);
    SetFace(hwnd, digital);
    SetShown(hwnd, IDM_SECONDS, &showSeconds, showSeconds);
    SetShown(hwnd, IDM_DATE, &showDate, showDate);
    if (noTitle) SetNoTitle(hwnd, TRUE);
    // A plain start comes back as large as the clock was left.
    if (nCmdShow == SW_SHOWNORMAL && GetPrivateProfileInt(iniSection, "Maximized", 0, iniFile))
        nCmdShow = SW_SHOWMAXIMIZED;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
