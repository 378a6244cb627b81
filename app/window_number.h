// The Window Number dialog ("WINNUMBER"): a window handle typed in decimal.
#pragma once

#include <windows.h>

// Ends with the number typed, or 0 when cancelled or when the text is no unsigned 16-bit number.
BOOL CALLBACK WindowNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
