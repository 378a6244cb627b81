// The detail texts by message family. FormatDetail dispatches a message below WM_USER (other than
// WM_COMMAND) to the one family that knows it; a message no family knows gets the general text.
#pragma once

#include <windows.h>

#include "detail_text.h"

// Writes the detail text of message into the far detail block (DETAIL_SIZE bytes, zero-filled).
void FormatDetail(LPFARSTR detail, UINT message, WPARAM wParam, LPARAM lParam);
// The same text into a host buffer of DETAIL_SIZE bytes.
void FormatDetailText(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);

// Writes the detail of a WM_COMMAND into the far detail block; FALSE for a menu command or an
// accelerator, TRUE for a control's notification.
BOOL DecodeCommand(LPFARSTR detail, UINT message, WPARAM wParam, LPARAM lParam);

// The families. Each writes the text of a message it knows into detail, a host buffer of DETAIL_SIZE
// bytes that arrives empty, and answers TRUE, also when that text is empty (WM_INITDIALOG); for any
// other message it writes nothing and answers FALSE. No two families know the same message.

// Window management: creation, moving and sizing, activation, focus, text, painting, positions.
BOOL FormatWindowDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);
// Keyboard and mouse: keystrokes, list-box keys, client and non-client mouse, hit tests, cursors.
BOOL FormatInputDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);
// Menus, scroll bars, system commands, timers and the system-wide notifications.
BOOL FormatMenuSystemDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);
// Dialogs, controls, owner-draw, clipboard, MDI and DDE.
BOOL FormatDialogControlDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam);

// "Wparam = ..." with the four numbers: messages without a text of their own, and every message from
// WM_USER up.
void FormatGeneralDetail(LPSTR detail, WPARAM wParam, LPARAM lParam);
