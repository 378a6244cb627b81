// The main window "Msgscope" (class MXWindowsInfo): the menu commands, the watch state, and the entry
// of everything captured (UM_CAPTURED) and described (UM_LOGTEXT).
#pragma once

#include <windows.h>

#define MAIN_CLASS "MXWindowsInfo"
#define PICKER_CLASS "MXShowDetails"
#define POPUP_CLASS "MXShowMessage"

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
