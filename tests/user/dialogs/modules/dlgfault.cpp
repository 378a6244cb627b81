// A program that reads through a far pointer no segment backs.
#include <windows.h>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    FarPtr<WORD> wild(MAKELP(0xFFF7, 0));
    return *wild;
}
