// Program-wide state the message description reads: the option flags, the shell's watch state and
// the private messages between the hook library, the pipeline and the log.
#pragma once

#include <windows.h>

#define UM_LOGTEXT 1810  // pipeline to main window: wParam 0 summary, nonzero detail; lParam far text block
#define UM_CAPTURED 1813 // hook library to main window: wParam 0 far MSG, 1 far CWPSTRUCT

// Seventeen flags, each a word holding 0 or 1. The first fourteen switch the message categories on.
struct SPYOPTIONS {
    WORD mouse;
    WORD input;
    WORD other;
    WORD window;
    WORD init;
    WORD clipboard;
    WORD system;
    WORD dde;
    WORD nonClient;
    WORD communication;
    WORD timer;
    WORD printer;
    WORD mdi;
    WORD ctlcolor;
    WORD notification;
    WORD unknown;
    WORD allIdles;
};
static_assert(sizeof(SPYOPTIONS) == 34, "seventeen 16-bit flags");

extern SPYOPTIONS SpyOptions; // zero at load; the main window's WM_CREATE sets the defaults
extern HWND mainWindow;       // receives UM_LOGTEXT
extern BOOL showHandles;      // summaries begin with the window handle
extern HINSTANCE hInst;       // the program's instance: owns the message catalogue
extern UINT lastShownMessage; // the last message that passed the category filter
