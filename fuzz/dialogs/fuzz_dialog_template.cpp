// DIALOG templates as a program or a resource file may hold them: any bytes, read from far memory up to
// the end of their segment. A bad template makes no dialog; a good one makes a dialog whose controls
// (of any class name, at any size) come and go with it, and leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/dialogs/dialog_template.h"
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
};

BOOL CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Layers* layers = new Layers;
    (void)layers;
    if (size > 0xFFFF) return 0;
    win16::user::ReadDialogTemplate(std::span<const BYTE>(data, size));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size ? size : 1));
    FarPtr<void> p = GlobalLock(block);
    if (size)
        std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(size), win16::Access::Write), data, size);
    std::size_t menus = layers->ui.menus().size();
    if (HWND dialog = CreateDialogIndirect(0, p.value(), 0, Proc)) {
        SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
        SendMessage(dialog, DM_GETDEFID, 0, 0);
        DestroyWindow(dialog);
    }
    if (layers->ui.menus().size() != menus) __builtin_trap(); // a dialog's menu goes with it
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
