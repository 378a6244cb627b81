// A program that imports from TMLIB and reads its own string table.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "test_events.h"
#include "tmlib.h"

// Each instance has its own: zero when it starts.
static int runs;

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    char greeting[32];
    LoadString(hInstance, 1, greeting, sizeof greeting);
    char text[160];
    std::snprintf(text, sizeof text, "TMPROG '%s' show=%d prev=%d add=%d '%s' task=%d", lpCmdLine, nCmdShow,
                  hPrevInstance != 0, TMADD(2, 3), greeting, GetCurrentTask() != 0);
    tasks_test_event(text);
    if (std::strcmp(lpCmdLine, "fault") == 0) {
        FarPtr<char> wild(MAKELP(0xFFF7, 0));
        *wild = 'x';
    }
    if (std::strncmp(lpCmdLine, "count", 5) == 0) {
        std::snprintf(text, sizeof text, "TMPROG count %d", ++runs);
        tasks_test_event(text);
    }
    if (std::strcmp(lpCmdLine, "share") == 0) {
        // One shared block of its own, one shared and one plain block the library makes, and an atom
        // in each local table.
        HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 32);
        FarPtr<char> p = GlobalLock(own);
        lstrcpy(p, "from TMPROG");
        GlobalUnlock(own);
        HGLOBAL libraryShared = TMSHARE(GMEM_DDESHARE, "from TMLIB");
        HGLOBAL libraryPlain = TMSHARE(0, "plain");
        ATOM atom = AddAtom("TMPROG atom");
        std::snprintf(text, sizeof text, "TMPROG share %u %u %u %u %u", own, libraryShared, libraryPlain,
                      atom, FindAtom("from TMLIB"));
        tasks_test_event(text);
    }
    if (std::strcmp(lpCmdLine, "wait") == 0 || std::strcmp(lpCmdLine, "count wait") == 0) {
        while (GetCurrentTask())
            Yield(); // the test terminates it
    }
    return 0;
}
