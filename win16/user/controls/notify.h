// How a control talks to the window it belongs to: WM_COMMAND notifications packed as Windows 3.1 packs
// them (wParam the id, lParam the control in the low word and the code in the high word), WM_CTLCOLOR
// before painting, and the four owner-draw messages with their records in far memory.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

namespace win16::user::controls {

WORD ControlId(HWND hwnd);
DWORD StyleOf(HWND hwnd);

// The window that hears from hwnd: its parent, or for a popup its owner.
HWND NotifyTarget(HWND hwnd);
// Sends WM_COMMAND to `to` (0: NotifyTarget(hwnd)) as control hwnd with id `id`.
void NotifyCommand(HWND hwnd, WORD code, HWND to = 0);
void NotifyCommandAs(HWND from, WORD id, WORD code, HWND to);

// Asks the target for the brush (and text colours set in dc) to paint with; when it gives none the
// window colours are used, as DefWindowProc would give them.
HBRUSH AskCtlColor(HWND hwnd, HDC dc, WORD type, HWND to = 0);

// The owner-draw exchanges, each in a record built on the far stack for the length of the call.
MEASUREITEMSTRUCT SendMeasureItem(HWND to, const MEASUREITEMSTRUCT& record);
void SendDrawItem(HWND to, const DRAWITEMSTRUCT& record);
void SendDeleteItem(HWND to, const DELETEITEMSTRUCT& record);
// The owner's order of the two items: negative, 0 or positive.
INT SendCompareItem(HWND to, const COMPAREITEMSTRUCT& record);

// The brush of a system colour, GDI's own (never deleted by its user).
HBRUSH SysColorBrush(INT index);

} // namespace win16::user::controls
