// What the spy's log costs per captured message and per repaint, and the list and edit work a dialog does.
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/windows/user_layer.h"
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
    static void pump() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
            DispatchMessage(&m);
    }
};

// Target: at most 20 us per captured message for the log's steady state at its limit of 401 lines:
// add the summary, attach the detail, drop the oldest line, select the newest (which draws it).
void BM_LogLineAtTheLimit(benchmark::State& state) {
    Desk d;
    HWND list =
        CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0,
                     0, 640, 480, d.parent, 10, 0, 0);
    LPARAM line = d.far("WM_MOUSEMOVE            hwnd 1234  x 100 y 200");
    for (int i = 0; i < 401; ++i)
        SendMessage(list, LB_ADDSTRING, 0, line);
    Desk::pump();
    DWORD data = 0;
    for (auto _ : state) {
        LRESULT index = SendMessage(list, LB_ADDSTRING, 0, line);
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(++data));
        SendMessage(list, LB_DELETESTRING, 0, 0);
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogLineAtTheLimit);

// Target: at most 2 ms to fill a sorted list with 1,000 texts (a dialog's file or name list).
void BM_SortedFill(benchmark::State& state) {
    Desk d;
    HWND list =
        CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_SORT, 0, 0, 200, 200, d.parent, 10, 0, 0);
    std::vector<LPARAM> texts;
    for (auto _ : state) {
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < 1000; ++i)
            SendMessage(list, LB_ADDSTRING, 0, d.far("name " + std::to_string((i * 7919) % 1000)));
        state.PauseTiming();
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortedFill)->Unit(benchmark::kMicrosecond);

// Target: at most 50 us per typed character in a single-line field (layout, notifications, repaint).
void BM_TypeIntoEdit(benchmark::State& state) {
    Desk d;
    HWND edit =
        CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 300, 24, d.parent, 11, 0, 0);
    SetFocus(edit);
    int n = 0;
    for (auto _ : state) {
        SendMessage(edit, WM_CHAR, 'a' + (n % 26), 0);
        if (++n % 200 == 0) {
            state.PauseTiming();
            SetWindowText(edit, "");
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypeIntoEdit);

// The repaint itself, where GDI's per-call work (clip, fills, glyphs) is most of the cost.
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
