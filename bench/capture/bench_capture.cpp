// The road of one captured message, end to end: CAPPROG's hook in its own task, UM_CAPTURED across to
// MSGSCOPE, DescribeMessage, the two UM_LOGTEXT sends, the list line or the file write, and back. The
// cost TAPHOOK adds to the messages of windows that are not watched is bench_taphook's (the `ratio`
// counters of BM_TapHookSameTaskSend and BM_TapHookPostAndGet, target at most 1.25x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "capture_desk.h"
#include "detail_text.h"
#include "kernel/kernel.h"
#include "name_list.h"
#include "pipeline.h"
#include "receiver_window.h"
#include "spy_state.h"
#include "user/windows/user_layer.h"

namespace {

// ---- DescribeMessage alone, on the mix CAPPROG sends, the receiver freeing each text

LRESULT FreeingReceiver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UM_LOGTEXT) return DefWindowProc(hwnd, message, wParam, lParam);
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(lParam)));
    return 0;
}

// Nanoseconds per DescribeMessage over the mix, with MSGSCOPE's default options and no header names.
double DescribeAloneNs() {
    static double measured = 0;
    if (measured > 0) return measured;
    win16::kernel::Kernel kernel;
    win16::user::User user(kernel);
    OpenReceiverWindow(FreeingReceiver);
    SpyOptions = {};
    SpyOptions.input = SpyOptions.other = SpyOptions.window = SpyOptions.init = SpyOptions.system =
        SpyOptions.unknown = 1;
    SEGPTR records[CP_MIX_SIZE];
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, CP_MIX_SIZE * sizeof(CWPSTRUCT));
    FarPtr<CWPSTRUCT> place = GlobalLock(block);
    for (int i = 0; i < CP_MIX_SIZE; i++) {
        place[i] = CWPSTRUCT{captureMix[i].lParam, captureMix[i].wParam, captureMix[i].message, 0x0456};
        records[i] = (place + i).value();
    }
    const int n = 400000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; i++)
        DescribeMessage(1, static_cast<LPARAM>(records[i % CP_MIX_SIZE]));
    measured = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
    GlobalUnlock(block);
    GlobalFree(block);
    DestroyWindow(mainWindow);
    win16::DetachResources(0x0101);
    SpyOptions = {};
    return measured;
}

// ---- the whole road

// MSGSCOPE watching CAPPROG's target by number, its window visible, the log full at 401 lines.
bool SetUpRoad(capture::CaptureDesk& desk, benchmark::State& state) {
    if (!desk.start() || !desk.watchByNumber(desk.target)) {
        state.SkipWithError(("MSGSCOPE did not come up watching CAPPROG: " + desk.report()).c_str());
        return false;
    }
    desk.burst(480); // 7 of the mix's 8 are shown
    desk.system().settle();
    if (desk.lines() != 401) {
        state.SkipWithError(("the log holds " + std::to_string(desk.lines()) + " lines, not 401").c_str());
        return false;
    }
    return true;
}

// Each round is one burst of range(0) messages, then MSGSCOPE gets its turn and the desktop is
// repainted, as after any burst of work of the watched program.
void RunRoad(benchmark::State& state, capture::CaptureDesk& desk) {
    const WORD burst = static_cast<WORD>(state.range(0));
    WORD from = 0;
    for (auto _ : state) {
        desk.burst(burst, from);
        desk.system().settle();
        from = static_cast<WORD>((from + burst) % CP_MIX_SIZE);
    }
    const double messages = static_cast<double>(state.iterations()) * burst;
    state.SetItemsProcessed(static_cast<int64_t>(messages));
    state.counters["per_message"] =
        benchmark::Counter(messages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The pipeline's share: seconds per message of the road over DescribeMessage alone. Target: at most 2
// (the work around the description no more than the description itself).
void ReportRatio(benchmark::State& state, double roadNs) {
    state.counters["describe_ns"] = DescribeAloneNs();
    state.counters["ratio_to_describe"] = roadNs / DescribeAloneNs();
}

double NsPerMessage(benchmark::State& state, std::chrono::steady_clock::duration spent) {
    return std::chrono::duration<double, std::nano>(spent).count() /
           (static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)));
}

// Target: at most 2 us per captured message, list mode at the 401-line limit (every message drops the
// oldest line and selects the newest), MSGSCOPE's window visible and repainted after each burst.
void BM_RoadListAtTheLimit(benchmark::State& state) {
    DescribeAloneNs();
    capture::CaptureDesk desk;
    if (!SetUpRoad(desk, state)) return;
    WORD blocks = desk.liveBlocks();
    auto start = std::chrono::steady_clock::now();
    RunRoad(state, desk);
    ReportRatio(state, NsPerMessage(state, std::chrono::steady_clock::now() - start));
    state.counters["blocks_grown"] = desk.liveBlocks() - blocks;
}
BENCHMARK(BM_RoadListAtTheLimit)->Arg(1)->Arg(8)->Arg(64);

// Target: at most 1.5 us per captured message, file mode to a file on C: (two _lwrite calls a text).
void BM_RoadToFile(benchmark::State& state) {
    DescribeAloneNs();
    capture::CaptureDesk desk;
    if (!SetUpRoad(desk, state)) return;
    if (!desk.setOptions("", "C:\\ROAD.LOG")) {
        state.SkipWithError(("the Options dialog did not take the file: " + desk.report()).c_str());
        return;
    }
    WORD blocks = desk.liveBlocks();
    auto start = std::chrono::steady_clock::now();
    RunRoad(state, desk);
    ReportRatio(state, NsPerMessage(state, std::chrono::steady_clock::now() - start));
    state.counters["blocks_grown"] = desk.liveBlocks() - blocks;
    desk.setOptions("", "");
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(desk.drive() / "ROAD.LOG"));
}
BENCHMARK(BM_RoadToFile)->Arg(1)->Arg(64);

// ---- the long run

long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Target: flat after the first few thousand messages: live global blocks and selectors grow by 0, host
// memory by no more than noise (a few hundred KiB), over range(0) messages in bursts of 64; list mode
// at the 401-line limit (range(1) 0) or file mode (1), where no block is kept at all.
void BM_Soak(benchmark::State& state) {
    capture::CaptureDesk desk;
    if (!SetUpRoad(desk, state)) return;
    const bool toFile = state.range(1) != 0;
    if (toFile && !desk.setOptions("", "C:\\SOAK.LOG")) {
        state.SkipWithError(("the Options dialog did not take the file: " + desk.report()).c_str());
        return;
    }
    if (toFile && !desk.run(desk.activateMain() + "key Alt+W\nkey C\n")) {
        state.SkipWithError("Clear Window did not run");
        return;
    }
    const long messages = state.range(0);
    auto round = [&](long i) {
        desk.burst(64, static_cast<WORD>(i));
        desk.system().settle();
    };
    for (long i = 0; i < 5000 / 64; i++)
        round(i);
    const WORD blocks = desk.liveBlocks();
    const WORD selectors = desk.system().kernel().selectors().liveCount();
    const long resident = ResidentKiB();
    for (auto _ : state)
        for (long i = 0; i < messages / 64; i++)
            round(i);
    state.counters["blocks_grown"] = desk.liveBlocks() - blocks;
    state.counters["selectors_grown"] = desk.system().kernel().selectors().liveCount() - selectors;
    state.counters["resident_grown_KiB"] = static_cast<double>(ResidentKiB() - resident);
    state.counters["lines"] = desk.lines();
    state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(BM_Soak)->Args({10000000, 0})->Args({1000000, 1})->Iterations(1)->Unit(benchmark::kSecond);

// ---- FindNameByValue in a list of 20,000 names

// A list as the Include commands make it from a big generated header: clusters of numbers from 100
// and from WM_USER, hex values anywhere, duplicates among them.
void FillBigList(int names) {
    std::mt19937 random(1);
    LPNAMEENTRY last;
    for (int i = 0; i < names; i++) {
        LPNAMEENTRY entry = AppendNameEntry(&userMessageNames, last);
        NameEntry record = entry.read();
        lstrcpy(record.name, ("IDM_COMMAND_" + std::to_string(i)).c_str());
        record.value =
            i % 2 ? static_cast<WORD>(random()) : static_cast<WORD>(i % 4 ? 100 + i : 1024 + i / 4);
        entry.write(record);
        last = entry;
    }
}

// Target: under 200 ns a lookup, hit or miss (the first lookup after the Include builds the index; it is
// made before the timing, as a first captured message would make it).
void BM_FindNameByValue(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    FillBigList(20000);
    const bool hit = state.range(0) != 0;
    std::vector<WORD> values;
    for (DWORD v = 0; v <= 0xFFFF && values.size() < 4096; v++)
        if ((FindNameByValue(&userMessageNames, static_cast<WORD>(v)) != NULL) == hit)
            values.push_back(static_cast<WORD>(v));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindNameByValue(&userMessageNames, values[i]));
        if (++i == values.size()) i = 0;
    }
    FreeNameList(&userMessageNames);
    state.SetLabel(hit ? "hit" : "miss");
}
BENCHMARK(BM_FindNameByValue)->Arg(0)->Arg(1);

} // namespace
