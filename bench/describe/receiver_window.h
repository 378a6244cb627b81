// The stand-in for MSGSCOPE's main window that DescribeMessage sends its texts to: the message catalogue
// attached to the program's instance, hInst set, and mainWindow a window of the program's class with the
// given procedure.
#pragma once

#include <windows.h>

#include "spy_state.h"

inline void OpenReceiverWindow(WNDPROC proc) {
    std::size_t size = 0;
    const unsigned char* image = win16_module_resources(&size);
    win16::AttachResources(0x0101, image, size);
    hInst = 0x0101;
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = 0x0101;
    wc.lpszClassName = "MXWindowsInfo";
    RegisterClass(&wc);
    mainWindow =
        CreateWindow("MXWindowsInfo", "Msgscope", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0, 0x0101, 0);
}
