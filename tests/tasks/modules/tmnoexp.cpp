// Imports a function that TMLIB does not export.
#include <windows.h>

#include "test_events.h"

WIN16_IMPORT(TMLIB, int, TMABSENT, (void));

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tasks_test_event("TMNOEXP ran");
    return TMABSENT();
}
