// The window picker: follows the window under the cursor, frames it on the screen and shows what it is;
// OK starts watching it.
#include "inspect.h"

#include "cuehook/cuehook.h"
#include "taphook/taphook.h"

#define PICKER_TIMER 1
#define PICKER_PERIOD 100 // ms between looks at the cursor
#define PICKER_HELP_CONTEXT 6L
#define FRAME_WIDTH 3

#define INFO_STEP 20
#define INFO_LABEL_X 10
#define INFO_VALUE_X 120

struct PICKERBUTTON {
    LPCSTR text;
    INT x, y, width, height;
    INT id;
};

static const PICKERBUTTON pickerButtons[] = {
    {"&OK", 50, 180, 70, 22, IDC_PICKER_OK},
    {"&Cancel", 250, 180, 70, 22, IDC_PICKER_CANCEL},
};

HWND trackedWindow;
BOOL captureHeld;
BOOL frameDrawn;
RECT frameRect;

// Inverts the band FRAME_WIDTH pixels wide along the inside of the window's edge; a second call on the
// same rectangle erases it. Frames are never cleaned up otherwise: one left behind when the picker
// closes, or painted over by its window, stays as it is.
static void DrawFrame(HDC dc, HWND window) {
    GetWindowRect(window, &frameRect);
    InvertRect(dc, &frameRect);
    ShrinkRect(&frameRect, FRAME_WIDTH);
    InvertRect(dc, &frameRect);
}

static void EraseFrame(HDC dc) {
    InvertRect(dc, &frameRect);
    ShrinkRect(&frameRect, FRAME_WIDTH);
    InvertRect(dc, &frameRect);
}

static void RepaintPicker(HWND hwnd) {
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
}

static void StartPicker(HWND hwnd) {
    INT i;

    trackedWindow = 0;
    captureHeld = 0;
    SetRect(&frameRect, 0, 0, 0, 0);
    for (i = 0; i < (INT)(sizeof(pickerButtons) / sizeof(pickerButtons[0])); i++)
        CreateWindow("button", pickerButtons[i].text, WS_CHILD | WS_VISIBLE, pickerButtons[i].x,
                     pickerButtons[i].y, pickerButtons[i].width, pickerButtons[i].height, hwnd,
                     (HMENU)pickerButtons[i].id, hInst, 0);
    SetCapture(hwnd);
    captureHeld = 1;
    SetTimer(hwnd, PICKER_TIMER, PICKER_PERIOD, NULL);
    SETWINDOWHELP(hwnd, PICKER_HELP_CONTEXT);
}

static void FollowCursor(HWND hwnd) {
    POINT cursor;
    HWND window;
    HWND parent;
    HWND mainOfPicker;
    HDC dc;

    GetCursorPos(&cursor);
    window = WindowFromPoint(cursor);
    if (window == trackedWindow) return;
    parent = GetParent(window);
    // Over the picker or its buttons: let the buttons have the mouse.
    if (window == hwnd || parent == hwnd) {
        if (captureHeld == 1) {
            ReleaseCapture();
            captureHeld = 0;
        }
        return;
    }
    // The program's own window and its children (the log list) are never framed or chosen.
    mainOfPicker = (HWND)GetWindowWord(hwnd, PICKER_MAIN_WINDOW);
    if (window == mainOfPicker || parent == mainOfPicker) return;

    if (captureHeld == 0) SetCapture(hwnd);
    captureHeld = 1;
    dc = GetDC(0);
    // Erase where the old window is now, if it moved. A window that is gone took its frame with it when
    // the screen beneath was repainted: inverting its old place again would leave a band on whatever
    // lies there now.
    if (IsWindow(trackedWindow)) {
        GetWindowRect(trackedWindow, &frameRect);
        if (frameDrawn == 1) EraseFrame(dc);
    }
    frameDrawn = 1;
    DrawFrame(dc, window);
    trackedWindow = window;
    SendMessage(hwnd, UM_PICKED, window, 0L);
    ReleaseDC(0, dc);
    RepaintPicker(hwnd);
}

// Returns TRUE when the release is left to DefWindowProc.
static BOOL EndPointing(HWND hwnd) {
    POINT cursor;
    HWND window;
    HDC dc;

    ReleaseCapture();
    KillTimer(hwnd, PICKER_TIMER);
    captureHeld = 0;
    GetCursorPos(&cursor);
    window = WindowFromPoint(cursor);
    if (window == hwnd || window == (HWND)GetWindowWord(hwnd, PICKER_MAIN_WINDOW)) return TRUE;
    dc = GetDC(0);
    frameDrawn = 0;
    // Over the window framed last this inverts its frame away; over another one it leaves a frame.
    DrawFrame(dc, window);
    ReleaseDC(0, dc);
    RepaintPicker(hwnd);
    return FALSE;
}

static void ChooseWindow(HWND hwnd) {
    HWND chosen;

    chosen = (HWND)GetWindowWord(hwnd, PICKER_SHOWN_WINDOW);
    DestroyWindow(hwnd);
    if (IsWindow(chosen)) INSTALLHOOK(chosen, mainWindow);
    pickCount++;
    if (pickCount >= 2) showHandles = 1;
}

LRESULT CALLBACK PickerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;

    switch (message) {
    case WM_CREATE: StartPicker(hwnd); return 0;

    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintWindowInfo(ps.hdc, INFO_STEP, INFO_LABEL_X, INFO_VALUE_X,
                        (HWND)GetWindowWord(hwnd, PICKER_SHOWN_WINDOW));
        EndPaint(hwnd, &ps);
        return 0;

    case WM_TIMER: FollowCursor(hwnd); return 0;

    case WM_LBUTTONUP:
        if (captureHeld != 1 || EndPointing(hwnd)) return DefWindowProc(hwnd, message, wParam, lParam);
        return 0;

    case WM_COMMAND:
        // Any notification from a button counts as its press.
        switch (wParam) {
        case IDC_PICKER_OK: ChooseWindow(hwnd); break;
        case IDC_PICKER_CANCEL: DestroyWindow(hwnd); break;
        }
        return 0;

    case UM_PICKED:
        SetWindowWord(hwnd, PICKER_SHOWN_WINDOW, wParam);
        RepaintPicker(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
