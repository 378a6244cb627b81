// PALETTE: a window of colour bands drawn from a logical palette of animated (PC_RESERVED) entries,
// which a timer rotates with AnimatePalette. On a palette screen the bands change colour without being
// drawn again; on a true-colour screen the window repaints them. It realizes its palette when it is
// activated (WM_QUERYNEWPALETTE) and again, in the background, whenever another window changes the
// system palette (WM_PALETTECHANGED), so two PALETTEs side by side pass the palette messages between
// them.
#include <windows.h>

#define PALETTE_CLASS "PaletteDemo"
#define BANDS 24
#define TIMER_ID 1
#define TIMER_MS 200

static HPALETTE hPalette;
static PALETTEENTRY colors[BANDS];
static BOOL paletteScreen;
static int shift;

// A ring of colours around the hue circle, each entry its own system palette entry.
static void MakeColors(int offset) {
    int i, h, step;
    BYTE r, g, b;

    for (i = 0; i < BANDS; i++) {
        h = ((i + offset) % BANDS) * 6 * 256 / BANDS; // 0 .. 6*256
        step = h % 256;
        switch (h / 256) {
        case 0:
            r = 255;
            g = (BYTE)step;
            b = 0;
            break;
        case 1:
            r = (BYTE)(255 - step);
            g = 255;
            b = 0;
            break;
        case 2:
            r = 0;
            g = 255;
            b = (BYTE)step;
            break;
        case 3:
            r = 0;
            g = (BYTE)(255 - step);
            b = 255;
            break;
        case 4:
            r = (BYTE)step;
            g = 0;
            b = 255;
            break;
        default:
            r = 255;
            g = 0;
            b = (BYTE)(255 - step);
            break;
        }
        colors[i].peRed = r;
        colors[i].peGreen = g;
        colors[i].peBlue = b;
        colors[i].peFlags = PC_RESERVED;
    }
}

// LOGPALETTE has room for one entry; the rest follow it.
static struct {
    LOGPALETTE head;
    PALETTEENTRY more[BANDS - 1];
} logPalette;

static HPALETTE CreateBandPalette(void) {
    int i;

    logPalette.head.palVersion = 0x300;
    logPalette.head.palNumEntries = BANDS;
    MakeColors(0);
    logPalette.head.palPalEntry[0] = colors[0];
    for (i = 1; i < BANDS; i++)
        logPalette.more[i - 1] = colors[i];
    return CreatePalette(&logPalette.head);
}

// Realizes the palette through a DC of the window: the entries whose mapping changed.
static UINT Realize(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    HPALETTE old = SelectPalette(hdc, hPalette, FALSE);
    UINT changed = RealizePalette(hdc);
    SelectPalette(hdc, old, FALSE);
    ReleaseDC(hwnd, hdc);
    return changed;
}

static void PaintBands(HWND hwnd, HDC hdc) {
    RECT rc, band;
    HBRUSH brush;
    HPALETTE old;
    int i;

    GetClientRect(hwnd, &rc);
    old = SelectPalette(hdc, hPalette, FALSE);
    RealizePalette(hdc);
    for (i = 0; i < BANDS; i++) {
        band.left = rc.right * i / BANDS;
        band.right = rc.right * (i + 1) / BANDS;
        band.top = 0;
        band.bottom = rc.bottom;
        brush = CreateSolidBrush(PALETTEINDEX(i));
        FillRect(hdc, &band, brush);
        DeleteObject(brush);
    }
    SelectPalette(hdc, old, FALSE);
}

static void Rotate(HWND hwnd) {
    shift = (shift + 1) % BANDS;
    MakeColors(shift);
    AnimatePalette(hPalette, 0, BANDS, colors);
    // Without a hardware palette only the logical entries changed: draw them again.
    if (!paletteScreen) InvalidateRect(hwnd, NULL, FALSE);
}

LRESULT CALLBACK PaletteWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc;

    switch (message) {
    case WM_CREATE:
        hdc = GetDC(hwnd);
        paletteScreen = (GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0;
        ReleaseDC(hwnd, hdc);
        hPalette = CreateBandPalette();
        if (!hPalette) return -1;
        SetTimer(hwnd, TIMER_ID, TIMER_MS, NULL);
        return 0;

    case WM_TIMER: Rotate(hwnd); return 0;

    case WM_QUERYNEWPALETTE:
        if (Realize(hwnd)) {
            InvalidateRect(hwnd, NULL, FALSE);
            return TRUE;
        }
        return FALSE;

    case WM_PALETTECHANGED:
        // Our own realization comes back to us too.
        if ((HWND)wParam != hwnd && Realize(hwnd)) InvalidateRect(hwnd, NULL, FALSE);
        return 0;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintBands(hwnd, ps.hdc);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, TIMER_ID);
        if (hPalette) DeleteObject(hPalette);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    WNDCLASS wc;
    HWND hwnd;
    MSG msg;
    int x;

    (void)lpCmdLine;
    if (!hPrevInstance) {
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = PaletteWndProc;
        wc.cbClsExtra = 0;
        wc.cbWndExtra = 0;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszMenuName = NULL;
        wc.lpszClassName = PALETTE_CLASS;
        if (!RegisterClass(&wc)) return 1;
    }
    // A second copy opens beside the first.
    x = hPrevInstance ? 330 : 20;
    hwnd = CreateWindow(PALETTE_CLASS, "Palette", WS_OVERLAPPEDWINDOW, x, 250, 290, 160, 0, 0, hInstance, 0L);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
