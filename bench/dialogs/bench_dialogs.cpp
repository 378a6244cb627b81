// What opening a dialog and a menu costs: reading the templates, making a dialog of twenty controls
// with its WM_INITDIALOG, and the dialog manager answering a Tab.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/dialogs/dialog_template.h"
#include "user/menus/menu_template.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

struct Desk {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    win16::user::controls::ControlLayer controls;
    win16::user::UiLayer ui;
    ~Desk() { kernel.scheduler().shutdown(); }
};

void Put(std::vector<BYTE>& b, WORD w) {
    b.push_back(static_cast<BYTE>(w & 0xFF));
    b.push_back(static_cast<BYTE>(w >> 8));
}
void Put(std::vector<BYTE>& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

// Twenty controls: labels, edits and buttons, as an options dialog has them.
std::vector<BYTE> Form() {
    std::vector<BYTE> b;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    Put(b, static_cast<WORD>(style & 0xFFFF)), Put(b, static_cast<WORD>(style >> 16));
    b.push_back(20);
    Put(b, WORD(10)), Put(b, WORD(10)), Put(b, WORD(200)), Put(b, WORD(160));
    b.push_back(0);
    Put(b, std::string()), Put(b, std::string("Options"));
    Put(b, WORD(8)), Put(b, std::string("MS Sans Serif"));
    for (WORD i = 0; i < 20; ++i) {
        BYTE cls = i % 3 == 0 ? 0x82 : i % 3 == 1 ? 0x81 : 0x80;
        DWORD s = WS_CHILD | WS_VISIBLE | (cls == 0x82 ? 0 : WS_TABSTOP) |
                  (cls == 0x81 ? WS_BORDER : BS_AUTOCHECKBOX);
        Put(b, WORD(4 + (i % 2) * 100)), Put(b, WORD(4 + (i / 2) * 14)), Put(b, WORD(90)), Put(b, WORD(12));
        Put(b, WORD(100 + i));
        Put(b, static_cast<WORD>(s & 0xFFFF)), Put(b, static_cast<WORD>(s >> 16));
        b.push_back(cls);
        Put(b, std::string("&Item ") + std::to_string(i));
        b.push_back(0);
    }
    return b;
}

std::vector<BYTE> Menu() {
    std::vector<BYTE> b = {0, 0, 0, 0};
    for (WORD p = 0; p < 5; ++p) {
        Put(b, static_cast<WORD>(MF_POPUP | (p == 4 ? MF_END : 0)));
        Put(b, std::string("&Popup"));
        for (WORD i = 0; i < 10; ++i) {
            Put(b, static_cast<WORD>(i == 9 ? MF_END : 0));
            Put(b, static_cast<WORD>(p * 100 + i));
            Put(b, std::string("&Command\tCtrl+C"));
        }
    }
    return b;
}

BOOL CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// Target: under 20 microseconds for twenty controls.
void BM_ReadDialogTemplate(benchmark::State& state) {
    std::vector<BYTE> bytes = Form();
    for (auto _ : state)
        benchmark::DoNotOptimize(win16::user::ReadDialogTemplate(bytes));
}
BENCHMARK(BM_ReadDialogTemplate);

// Target: under 30 microseconds for five popups of ten items, destroyed again.
void BM_BuildMenu(benchmark::State& state) {
    Desk desk;
    std::vector<BYTE> bytes = Menu();
    for (auto _ : state) {
        HMENU m = win16::user::BuildMenuFromTemplate(desk.ui.menus(), bytes);
        DestroyMenu(m);
    }
}
BENCHMARK(BM_BuildMenu);

// Target: under 3 milliseconds to make, initialise and destroy a twenty-control dialog, so that a
// dialog opens well within a frame.
void BM_CreateDialog(benchmark::State& state) {
    Desk desk;
    std::vector<BYTE> bytes = Form();
    auto t = win16::user::ReadDialogTemplate(bytes);
    for (auto _ : state) {
        HWND d = win16::user::CreateDialogFromTemplate(0, *t, 0, Proc, 0, false);
        DestroyWindow(d);
    }
}
BENCHMARK(BM_CreateDialog)->Unit(benchmark::kMicrosecond);

// Target: under 50 microseconds for IsDialogMessage to move the focus with Tab.
void BM_TabThroughDialog(benchmark::State& state) {
    Desk desk;
    std::vector<BYTE> bytes = Form();
    auto t = win16::user::ReadDialogTemplate(bytes);
    HWND d = win16::user::CreateDialogFromTemplate(0, *t, 0, Proc, 0, false);
    ShowWindow(d, SW_SHOWNORMAL);
    for (auto _ : state) {
        MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        IsDialogMessage(d, &msg);
    }
    DestroyWindow(d);
}
BENCHMARK(BM_TabThroughDialog)->Unit(benchmark::kMicrosecond);

} // namespace
