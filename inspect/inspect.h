// Window inspection for MSGSCOPE: the window picker (class MXShowDetails), the window information it
// paints, and the detail popup beside the log (class MXShowMessage).
//
// What the shell provides: it registers both classes with these procedures (12 window extra bytes for
// the picker, 4 for the popup), creates the picker on the Window command and stores mainWindow in its
// window word 4, defines pickCount, and calls showDetailPopup on LBN_SELCHANGE from the log list.
#pragma once

#include <windows.h>

#include "describe/spy_state.h" // mainWindow, showHandles, hInst

#define UM_PICKED 1124 // picker to itself: wParam = the window now under the cursor

// Picker window words.
#define PICKER_SHOWN_WINDOW 0 // the window last reported by UM_PICKED; 0 before the first
#define PICKER_MAIN_WINDOW 4  // mainWindow, set by the creator right after CreateWindow

// Picker's children.
#define IDC_PICKER_OK 1
#define IDC_PICKER_CANCEL 2

// Detail popup window long: the far pointer to the text it shows.
#define POPUP_TEXT 0

// Bevel kinds for DrawBevel.
#define BEVEL_RAISED 0
#define BEVEL_SUNKEN 1

// Shell state the picker counts (defined by the shell).
extern INT pickCount; // single windows chosen since start or Spy Off

// Picker state, one set for every picker window.
extern HWND trackedWindow; // the window last framed by the timer
extern BOOL captureHeld;   // 1 while a picker holds the mouse capture
extern BOOL frameDrawn;    // 1 while an inverted frame is on the screen
extern RECT frameRect;     // the frame's inner rectangle, screen coordinates

// The popup opened by the latest selection in the log; 0 at start.
extern HWND detailPopup;

LRESULT CALLBACK PickerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DetailPopupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The seven labelled lines about window at y = step, 2 * step, ... 7 * step.
void PaintWindowInfo(HDC dc, INT step, INT labelX, INT valueX, HWND window);

// Opens the popup for the line selected in the log list (after LBN_SELCHANGE). The popup shows its own
// copy of the line's detail text, so the log may free the line's block at any time.
void showDetailPopup(HWND list);

// Moves each side of rect inwards by n pixels.
void ShrinkRect(RECT* rect, INT n);

// A one-pixel bevel on the given coordinates, right and bottom included.
void DrawBevel(HDC dc, INT left, INT top, INT right, INT bottom, INT kind);
