// What the test programs tell TAPHOOK's tests, through functions the test executable exports.
#pragma once

#include <windows.h>

// Orders the test sends to TAPPROG's main window.
#define TP_INSTALL (WM_USER + 1)   // INSTALLHOOK(wParam, lParam ? LOWORD(lParam) : mainWindow)
#define TP_DEINSTALL (WM_USER + 2) // DEINSTALLHOOK(); answers its result
#define TP_WHO (WM_USER + 3)       // answers mainWindow as this procedure's data hold it
#define TP_LOGLINE (WM_USER + 4)   // to the log window, for each captured message
#define TP_COUNT (WM_USER + 5)     // answers how many captured messages this instance has seen
#define TP_HOOK (WM_USER + 6)      // sets a hook of its own: a probe with wParam TP_QUIT_PROBE ends it
#define TP_QUIT (WM_USER + 7)      // posts the quit message
#define TP_QUIT_PROBE 99

// As taphook.h has it; TAPTARGET imports nothing from the library.
#ifndef UM_CAPTURED
#define UM_CAPTURED 1813
#endif

// The probe messages the tests post and send; every other message is left out of the checks.
#define TP_PROBE (WM_USER + 300)

// role: "main", "log", "leaf", "owned", "popup" (TAPPROG); "target", "slot", "other" (TAPTARGET).
extern "C" WIN16_VISIBLE void taphook_test_window(const char* role, HWND hwnd);
// self: the main window as the receiving code's data hold it; to: the window that received it.
extern "C" WIN16_VISIBLE void taphook_test_captured(HWND self, HWND to, WPARAM kind, HWND hwnd, UINT message,
                                                    WPARAM wParam);
