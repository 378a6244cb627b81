// Sets DOS's time of day from its command line ("HH:MM:SS"), as a control panel does, and tells every
// top-level window with WM_TIMECHANGE, unless the command line ends in "quiet".
#include <windows.h>
#include <dos.h>

#include <cstdio>
#include <cstring>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int) {
    unsigned hour = 0, minute = 0, second = 0;
    if (std::sscanf(lpCmdLine, "%u:%u:%u", &hour, &minute, &second) != 3) return 2;
    struct _dostime_t time = {(BYTE)hour, (BYTE)minute, (BYTE)second, 0};
    if (_dos_settime(&time) != 0) return 3;
    if (!std::strstr(lpCmdLine, "quiet")) SendMessage(HWND_BROADCAST, WM_TIMECHANGE, 0, 0L);
    return 0;
}
