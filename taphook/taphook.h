// TAPHOOK: the system-wide message hooks of Msgscope. A program includes this header and links nothing:
// the loader fills the imports in by name when the program starts.
//
//     INSTALLHOOK(hwnd, mainWindow);   watch hwnd (0: every window); captured messages go to mainWindow
//     DEINSTALLHOOK();                 stop watching and forget every watched window
//
// Each captured message reaches the receiver as UM_CAPTURED, sent while the watched task waits.
#pragma once

#include <windows.h>

// TAPHOOK to the receiver: wParam 0, lParam a far pointer to the MSG taken from a queue; wParam 1,
// lParam a far pointer to the CWPSTRUCT of a sent message. The record is valid only during the call.
#ifndef UM_CAPTURED
#define UM_CAPTURED 1813
#endif

// Both return 0.
WIN16_LIBRARY_FUNCTION(TAPHOOK, INT, INSTALLHOOK, (HWND hwnd, HWND receiver));
WIN16_LIBRARY_FUNCTION(TAPHOOK, INT, DEINSTALLHOOK, (void));

// The WH_GETMESSAGE and WH_CALLWNDPROC hook procedures that INSTALLHOOK sets for every task.
WIN16_LIBRARY_FUNCTION(TAPHOOK, LRESULT, MSGSCOPEMSGFUNC, (INT code, WPARAM wParam, LPARAM lParam));
WIN16_LIBRARY_FUNCTION(TAPHOOK, LRESULT, MSGSCOPECALLFUNC, (INT code, WPARAM wParam, LPARAM lParam));
