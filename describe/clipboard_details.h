// The clipboard messages. Part of the dialog and control family: answers as a family does.
#pragma once

#include <windows.h>

BOOL FormatClipboardDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);
