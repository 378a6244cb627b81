#include "tmlib.h"

#include <cstdio>

#include "test_events.h"

static int calls;

int LIBMAIN(HINSTANCE hInstance, WORD, WORD, LPSTR) {
    char text[64];
    std::snprintf(text, sizeof text, "TMLIB LIBMAIN %d", hInstance != 0);
    tasks_test_event(text);
    return 1;
}

int WEP(int nParameter) {
    char text[64];
    std::snprintf(text, sizeof text, "TMLIB WEP %d", nParameter);
    tasks_test_event(text);
    return 1;
}

int TMADD(int a, int b) {
    ++calls;
    return a + b;
}

int TMCALLS(void) {
    return calls;
}

HGLOBAL TMSHARE(UINT flags, LPCSTR text) {
    HGLOBAL block = GlobalAlloc((flags & ~GMEM_MODIFY) | GMEM_MOVEABLE, 32);
    // GMEM_MODIFY: made plain, then shared.
    if (flags & GMEM_MODIFY) GlobalReAlloc(block, 0, GMEM_MODIFY | GMEM_DDESHARE);
    FarPtr<char> p = GlobalLock(block);
    lstrcpy(p, text);
    GlobalUnlock(block);
    AddAtom(text);
    return block;
}

// Exported without a header, under its own name.
extern "C" int TMSECRET(void) {
    return 42;
}
WIN16_EXPORT(TMSECRET);
