// Imports from a library that no module path holds, so the loader refuses to start it.
#include <windows.h>

WIN16_IMPORT(TSNONE, int, NOWHERE, (void));

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return NOWHERE();
}
