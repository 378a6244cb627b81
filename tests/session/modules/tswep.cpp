// A library whose WEP faults, for the session that frees it.
#include <windows.h>

int LIBMAIN(HINSTANCE, WORD, WORD, LPSTR) {
    return 1;
}

int WEP(int) {
    return *FarPtr<WORD>(MAKELP(0xFFF7, 0));
}
