// MENU templates and accelerator tables as resources hold them: any bytes. A bad menu template makes no
// menu and leaves no menu behind; a good one can be walked and destroyed. An accelerator table is read
// to the end of its block, mark or no mark.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/menus/menu_template.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

struct Layers {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    win16::user::controls::ControlLayer controls;
    win16::user::UiLayer ui;
    HWND window = 0;
};

void Walk(HMENU menu, int depth) {
    if (depth > 20) __builtin_trap();
    char text[300];
    for (INT i = 0; i < GetMenuItemCount(menu); ++i) {
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, i)) Walk(sub, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Layers* layers = [] {
        auto* l = new Layers;
        l->window = CreateWindow("Static", "", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, 0);
        return l;
    }();
    if (size > 0xFFFF) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size ? size : 1));
    FarPtr<void> p = GlobalLock(block);
    if (size)
        std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(size), win16::Access::Write), data, size);
    std::size_t before = layers->ui.menus().size();
    if (HMENU menu = LoadMenuIndirect(p.value())) {
        Walk(menu, 0);
        DestroyMenu(menu);
    }
    if (layers->ui.menus().size() != before) __builtin_trap();
    GlobalUnlock(block);
    for (UINT message : {WM_KEYDOWN, WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR}) {
        MSG msg{layers->window, message, static_cast<WPARAM>(size ? data[0] : 0), 0, 0, {0, 0}};
        TranslateAccelerator(layers->window, block, &msg);
    }
    GlobalFree(block);
    return 0;
}
