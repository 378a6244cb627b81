// A library whose start fails.
#include <windows.h>

#include "test_events.h"

int LIBMAIN(HINSTANCE, WORD, WORD, LPSTR) {
    tasks_test_event("TMFAIL LIBMAIN");
    return 0;
}

int WEP(int) {
    tasks_test_event("TMFAIL WEP");
    return 1;
}
