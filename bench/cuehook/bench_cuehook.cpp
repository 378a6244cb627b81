// What CUEHOOK's menu hook costs every message sent anywhere in the system.
#include <benchmark/benchmark.h>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

struct Desk {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    HINSTANCE library = 0;
    Desk() {
        kernel.modules().loader().setSearchPath({CUEHOOK_MODULE_DIR});
        library = LoadLibrary("CUEHOOK");
    }
    ~Desk() {
        if (library >= 32) FreeLibrary(library);
        kernel.scheduler().shutdown();
    }
};

// Target: under 10 ns for a message that is not WM_MENUSELECT: one compare, then the next hook.
void BM_MenuHookOtherMessage(benchmark::State& state) {
    Desk desk;
    auto hook = reinterpret_cast<HOOKPROC>(GetProcAddress(desk.library, "MENUHOOK"));
    if (desk.library < 32 || !hook) {
        state.SkipWithError("CUEHOOK did not load");
        return;
    }
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, sizeof(CWPSTRUCT));
    FarPtr<CWPSTRUCT> record = GlobalLock(block);
    record.write(CWPSTRUCT{0, 0, WM_SETTEXT, 1});
    LPARAM lParam = static_cast<LPARAM>(record.value());
    for (auto _ : state)
        benchmark::DoNotOptimize(hook(HC_ACTION, 0, lParam));
    GlobalFree(block);
}
BENCHMARK(BM_MenuHookOtherMessage);

} // namespace
