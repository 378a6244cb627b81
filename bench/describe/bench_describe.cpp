// DescribeMessage on a realistic mix of captured messages, the receiver taking each text as the log's
// file mode does (write it out, free its block) into a sink that discards it.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <windows.h>

#include "detail_text.h"
#include "kernel/kernel.h"
#include "name_list.h"
#include "pipeline.h"
#include "receiver_window.h"
#include "spy_state.h"
#include "user/windows/user_layer.h"

namespace {

size_t sinkBytes;

// The main window with its log in file mode: each text is written out (here: into a sink that
// discards it) and its block freed.
LRESULT ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UM_LOGTEXT) return DefWindowProc(hwnd, message, wParam, lParam);
    char line[DETAIL_SIZE + 8];
    int n = win16::FarReadText(static_cast<SEGPTR>(lParam), line, DETAIL_SIZE);
    sinkBytes += static_cast<size_t>(n) + 2;
    benchmark::DoNotOptimize(line);
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(lParam)));
    return 0;
}

SEGPTR Place(const void* bytes, DWORD size) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, size);
    FarPtr<BYTE> p = GlobalLock(block);
    std::memcpy(win16::FarResolve(p.value(), size, win16::Access::Write), bytes, size);
    return p.value();
}
template <class T> SEGPTR Place(const T& record) {
    return Place(&record, sizeof record);
}

// Target: at least 2 million messages per second on one core (under 500 ns a message, both blocks,
// the catalogue lookup, the detail text and the two sends included).
void BM_DescribeMessageMix(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    win16::user::User user(kernel);
    OpenReceiverWindow(ReceiverProc);
    SpyOptions = {};
    SpyOptions.input = SpyOptions.other = SpyOptions.window = SpyOptions.init = SpyOptions.system =
        SpyOptions.unknown = SpyOptions.mouse = SpyOptions.notification = 1;

    WINDOWPOS pos{0x0456, 0, 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE};
    MINMAXINFO mmi{{0, 0}, {640, 480}, {-4, -4}, {100, 60}, {648, 488}};
    SEGPTR title = Place("Untitled - Notepad", 19);
    struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } mix[] = {
        {WM_KEYDOWN, 0x41, 0x001E0001},
        {WM_CHAR, 0x61, 0x001E0001},
        {WM_KEYUP, 0x41, static_cast<LPARAM>(0xC01E0001u)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 80)},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 80)},
        {WM_SETCURSOR, 0x0456, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
        {WM_NCHITTEST, 0, MAKELPARAM(300, 200)},
        {WM_PAINT, 0, 0},
        {WM_ERASEBKGND, 0x0222, 0},
        {WM_COMMAND, 1025, 0},
        {WM_COMMAND, 40001, 0},
        {WM_WINDOWPOSCHANGED, 0, static_cast<LPARAM>(Place(pos))},
        {WM_GETMINMAXINFO, 0, static_cast<LPARAM>(Place(mmi))},
        {WM_SETTEXT, 0, static_cast<LPARAM>(title)},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200)},
        {WM_USER + 5, 1, 2},
    };
    std::vector<SEGPTR> records;
    for (const auto& m : mix)
        records.push_back(Place(CWPSTRUCT{m.lParam, m.wParam, m.message, 0x0456}));

    sinkBytes = 0;
    size_t i = 0;
    for (auto _ : state) {
        DescribeMessage(1, static_cast<LPARAM>(records[i]));
        if (++i == records.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes/msg"] = benchmark::Counter(static_cast<double>(sinkBytes) / state.iterations());
    DestroyWindow(mainWindow);
    win16::DetachResources(0x0101);
    SpyOptions = {};
}
BENCHMARK(BM_DescribeMessageMix);

} // namespace
