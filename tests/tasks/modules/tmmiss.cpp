// Imports from a module that does not exist.
#include <windows.h>

#include "test_events.h"

WIN16_IMPORT(TMNONE, int, NOWHERE, (void));

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tasks_test_event("TMMISS ran");
    return NOWHERE();
}
