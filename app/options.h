// The Options dialog ("OPTIONSDLG"): the option flags, the line limit and the output file.
#pragma once

#include <windows.h>

BOOL CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
