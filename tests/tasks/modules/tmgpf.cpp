// A library whose start faults.
#include <windows.h>

#include "test_events.h"

int LIBMAIN(HINSTANCE, WORD, WORD, LPSTR) {
    tasks_test_event("TMGPF LIBMAIN");
    FarPtr<WORD> wild(MAKELP(0xFFF7, 0));
    return *wild;
}

int WEP(int) {
    tasks_test_event("TMGPF WEP");
    return 1;
}
