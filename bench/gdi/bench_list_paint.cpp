// The drawing a list box does when it repaints: the paint of a log window's visible lines, where GDI's
// per-call work (clip, fills, glyphs) is most of the cost.
#include <string>

#include <benchmark/benchmark.h>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/user_layer.h"
#include "windows.h"

namespace {

struct Desk {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    win16::user::controls::ControlLayer controls;
    HWND parent = 0;
    HGLOBAL block = 0;
    FarPtr<char> text;
    Desk() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "BenchParent";
        RegisterClass(&wc);
        parent = CreateWindow("BenchParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, 0);
        block = GlobalAlloc(GMEM_ZEROINIT, 256);
        text = GlobalLock(block);
    }
    ~Desk() {
        GlobalUnlock(block);
        GlobalFree(block);
        kernel.scheduler().shutdown();
    }
    LPARAM far(const std::string& s) {
        lstrcpy(text, s.c_str());
        return static_cast<LPARAM>(text.value());
    }
};

// Target: at most 10 us for a full repaint of a list box showing 13 lines of a 401-line log, the newest
// selected (client fill, 13 texts, the highlight): the log repaints in full each time it scrolls.
void BM_ListBoxRepaint13Lines(benchmark::State& state) {
    Desk d;
    HWND list =
        CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
                     0, 400, 100, d.parent, 10, 0, 0);
    const int line = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    MoveWindow(list, 0, 0, 400, 13 * line, TRUE);
    LPARAM item = d.far("WM_MOUSEMOVE            hwnd 1234  wParam 0001  x 100 y 200");
    for (int i = 0; i < 401; ++i)
        SendMessage(list, LB_ADDSTRING, 0, item);
    SendMessage(list, LB_SETCURSEL, 400, 0);
    UpdateWindow(list);
    for (auto _ : state) {
        InvalidateRect(list, nullptr, FALSE);
        UpdateWindow(list);
    }
    state.counters["lines"] = static_cast<double>(SendMessage(list, LB_GETCURSEL, 0, 0) -
                                                  SendMessage(list, LB_GETTOPINDEX, 0, 0) + 1);
}
BENCHMARK(BM_ListBoxRepaint13Lines)->Unit(benchmark::kMicrosecond);

} // namespace
