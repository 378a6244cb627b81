// TAPSTRAY: a library that sets a hook without naming its own instance. When the library goes, the
// hook must go with its code all the same.
#include <windows.h>

static HHOOK strayHook;

static LRESULT CALLBACK StrayHook(INT code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(strayHook, code, wParam, lParam);
}

extern "C" void STRAYHOOK(void) {
    strayHook = SetWindowsHookEx(WH_GETMESSAGE, StrayHook, 0, 0);
}
WIN16_EXPORT(STRAYHOOK);
