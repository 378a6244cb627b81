#include <chrono>
#include "../dialogs/ui_fixture.h"
using namespace uitest;
namespace {
class T : public UiTest {};
TEST_F(T, Time) {
    HMENU bar = CreateMenu();
    for (const char* t : {"&Spy", "&Window", "&Options!", "&Include", "Help"})
        AppendMenu(bar, MF_POPUP, CreatePopupMenu(), t);
    for (HMENU m : {HMENU(0), bar}) {
    HWND w = CreateWindow("UiOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 260, 300, 0, m, 0, 0);
    pump();
    auto t0 = std::chrono::steady_clock::now();
    LRESULT r = 0;
    for (int i = 0; i < 100000; ++i) r += SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(100, 50 + (i & 63)));
    auto t1 = std::chrono::steady_clock::now();
    printf("menu %d: %.1f ns per hit test (%ld)\n", m != 0, std::chrono::duration<double, std::nano>(t1 - t0).count() / 100000, long(r));
    SetMenu(w, 0);
    DestroyWindow(w);
    }
}
}
