// Far memory, the global heap and wsprintf on the describe pipeline's path (2 M messages/s: two blocks
// and a few formatted lines per message).
#include <benchmark/benchmark.h>

#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/kernel.h"
#include "win16/strings.h"

using win16::kernel::Contents;
using win16::kernel::Kernel;
using win16::kernel::Protection;
using win16::kernel::SegmentKind;

namespace {

#pragma pack(push, 1)
struct Record {
    WORD hwnd;
    WORD message;
    WORD wParam;
    LONG lParam;
    DWORD time;
    INT x;
    INT y;
};
#pragma pack(pop)

// Target: under 5 ns per read of an 18-byte record.
void FarPtrRead(benchmark::State& state) {
    Kernel kernel;
    WORD sel = kernel.selectors().allocate(256, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    FarPtr<Record> p(MAKELP(sel, 16));
    for (auto _ : state) {
        Record r = p.read();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(FarPtrRead);

// Target: under 15 ns to open a frame on the current stack, push a message record and read it back.
void FarStackRecord(benchmark::State& state) {
    Kernel kernel;
    Record record{0x1234, 0x0001, 0, 0x00120034, 1000, 10, 20};
    for (auto _ : state) {
        win16::kernel::FarStackFrame frame;
        FarPtr<Record> p = frame.push(record);
        benchmark::DoNotOptimize(p.read());
    }
}
BENCHMARK(FarStackRecord);

// Target: under 50 ns for GlobalAlloc + GlobalLock + GlobalUnlock + GlobalFree of a zero-filled block.
void GlobalBlockPair(benchmark::State& state) {
    Kernel kernel;
    const DWORD size = static_cast<DWORD>(state.range(0));
    for (auto _ : state) {
        HGLOBAL h = GlobalAlloc(GMEM_ZEROINIT, size);
        FarPtr<char> p = GlobalLock(h);
        benchmark::DoNotOptimize(p);
        HGLOBAL found = LOWORD(GlobalHandle(p.selector()));
        GlobalUnlock(found);
        GlobalFree(found);
    }
}
BENCHMARK(GlobalBlockPair)->Arg(80)->Arg(512);

// Target: under 200 ns for a typical detail line with a far text, into a 512-byte far block.
void WsprintfDetailLine(benchmark::State& state) {
    Kernel kernel;
    HGLOBAL h = GlobalAlloc(GMEM_ZEROINIT, 512);
    FarPtr<char> block = GlobalLock(h);
    WORD textSel = kernel.selectors().allocate(32, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    lstrcpy(FarPtr<char>(MAKELP(textSel, 0)), "Untitled - Notepad");
    LPARAM lParam = static_cast<LPARAM>(MAKELP(textSel, 0));
    WORD wParam = 0x8001;
    for (auto _ : state) {
        int n = wnsprintf(block, 512, "wParam: %d (0x%04X)\r\nlParam: %ld = \"%s\"\r\n", wParam, wParam,
                          lParam, lParam);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(WsprintfDetailLine);

// Target: under 100 ns for the same line into a host array.
void WsprintfHostArray(benchmark::State& state) {
    char buf[80];
    WORD hwnd = 0x1234, message = 0x0111;
    for (auto _ : state) {
        int n = wsprintf(buf, "%04X  WM_COMMAND  %d  %lx", hwnd, message, 0x00010002L);
        benchmark::DoNotOptimize(buf);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(WsprintfHostArray);

} // namespace
