// The orders the capture tests and benchmarks send to CAPPROG's main window.
#pragma once

#include <windows.h>

#define CP_BURST (WM_USER + 100)      // sends wParam messages of the mix to the target, from mix place lParam
#define CP_TARGET (WM_USER + 101)     // answers the target window
#define CP_FAULT (WM_USER + 102)      // the target faults while handling it (posted to the target)
#define CP_HOOK (WM_USER + 103)       // sets a hook of this task's own that faults on CP_HOOKPROBE
#define CP_HOOKPROBE (WM_USER + 104)  // sent to the target once CP_HOOK is set
#define CP_BADPOINTER (WM_USER + 105) // sends the target messages whose record pointers lead nowhere

// What a busy program's window is sent, in the order CP_BURST walks through it: keys, a hit test, the
// focus, a menu command, a private message.
#define CP_MIX_SIZE 8
static const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
} captureMix[CP_MIX_SIZE] = {
    {WM_KEYDOWN, 0x41, 0x001E0001L},
    {WM_CHAR, 0x61, 0x001E0001L},
    {WM_KEYUP, 0x41, (LPARAM)0xC01E0001UL},
    {WM_NCHITTEST, 0, MAKELPARAM(300, 200)},
    {WM_SETFOCUS, 0, 0L},
    {WM_COMMAND, 1025, 0L},
    {WM_USER + 7, 3, 0x00050006L},
    {WM_SYSKEYDOWN, VK_MENU, 0x20380001L},
};
