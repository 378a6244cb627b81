// CUEDEMO, a test program that gets F1 help from CUEHOOK: its numbers, shared with its test.
#pragma once

#define IDM_OPEN 101
#define IDM_SAVE 102
#define IDM_ONE 111
#define IDC_PANEL 200
#define IDC_INNER 201
#define IDC_FIELD 300

// What the test asks of the program. Each is handled in the program's own task, where CUEHOOK finds
// its registrations.
#define UM_WINDOWHELP (WM_USER + 1)  // SETWINDOWHELP(wParam, lParam); the result
#define UM_MOUSEHELP (WM_USER + 2)   // SETMOUSEHELP(wParam, lParam); the result
#define UM_MENUHELP (WM_USER + 3)    // SETMENUHELP(main window, wParam, lParam); the result
#define UM_DEFAULTHELP (WM_USER + 4) // SETDEFAULTHELP(lParam); the result
#define UM_OPENDIALOG (WM_USER + 5)  // posted: the dialog, registered with SETWINDOWHELP(dialog, lParam)
#define UM_FOCUS (WM_USER + 6)       // SetFocus(wParam)
#define UM_KEYSSEEN (WM_USER + 7)    // MAKELONG(downs, ups) of key wParam that the program retrieved
#define UM_PEEK (WM_USER + 8)        // PeekMessage with PM_NOREMOVE; TRUE when it found a message
#define UM_HELPFILE (WM_USER + 9)    // what SETHELPFILE answered at the start
