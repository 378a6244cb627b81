// The decoder of WM_COMMAND: a menu command or an accelerator, or a control's notification to its
// parent, with the notification codes of buttons, combo boxes, edit controls and list boxes named and
// explained.
#pragma once

#include <windows.h>

#define CLASSNAME_SIZE 20 // a control's class name: 19 characters and a NUL

// DecodeCommand's text into a host buffer of DETAIL_SIZE bytes; the same answer.
BOOL DecodeCommandText(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);

// The notification text of a control of class className (as the window reports it): LOWORD is the
// control, HIWORD the code, wParam its identifier.
void FormatNotification(LPSTR detail, LPCSTR className, WPARAM wParam, LPARAM lParam);

// The note that explains code for a control of class className (any case); "" when the class has no
// table or its table lacks the code.
LPCSTR NotificationNote(LPCSTR className, WORD code);
