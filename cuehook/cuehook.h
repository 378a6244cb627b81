// CUEHOOK: F1 help in context for any program. A program registers its help file once, then help
// contexts for its windows, its menu items and areas under the mouse, and a default context; the
// library's keyboard hook, installed for every task when the library loads, opens the program's help
// file at the matching context when F1 is released in that program. Each task has its own
// registrations.
#pragma once

#include <windows.h>

// 0 when the help file is registered for the calling task, with its full path as resolved now, in
// place of any it registered before; 1 when it is not: the file does not exist, or the library has no
// room or memory left for another record.
WIN16_LIBRARY_FUNCTION(CUEHOOK, WORD, SETHELPFILE, (LPCSTR lpszHelpFile));
// The context used where no registration applies. Returns the context, or 0 when the calling task has
// no help file registered.
WIN16_LIBRARY_FUNCTION(CUEHOOK, DWORD, SETDEFAULTHELP, (DWORD dwContext));

// Register (or update) the help context of a window, of a menu item of the window that owns the menu,
// and of the area of a window under the mouse. Each returns 1 when the registration is stored, and 0
// when it is not: the calling task has no help file registered, or no memory was left.
WIN16_LIBRARY_FUNCTION(CUEHOOK, DWORD, SETWINDOWHELP, (HWND hwnd, DWORD dwContext));
WIN16_LIBRARY_FUNCTION(CUEHOOK, DWORD, SETMENUHELP, (HWND hwnd, UINT wItem, DWORD dwContext));
WIN16_LIBRARY_FUNCTION(CUEHOOK, DWORD, SETMOUSEHELP, (HWND hwnd, DWORD dwContext));

// The hook procedures, exported for the system's hook chains: KEYBOARDHOOK a WH_KEYBOARD hook (1
// discards the release of F1 it has answered with help), MENUHOOK a WH_CALLWNDPROC hook that follows
// the menu item under the menu cursor. Programs never call them.
WIN16_LIBRARY_FUNCTION(CUEHOOK, LRESULT, KEYBOARDHOOK, (INT code, WPARAM wParam, LPARAM lParam));
WIN16_LIBRARY_FUNCTION(CUEHOOK, LRESULT, MENUHOOK, (INT code, WPARAM wParam, LPARAM lParam));
