// What opening help costs: reading a compiled file of 500 topics, laying one topic out for the
// viewer's pane and painting it. Target: all three under 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "gdi/gdi_layer.h"
#include "help/format/help_file.h"
#include "help/format/help_source.h"
#include "help/topic_layout.h"
#include "kernel/kernel.h"
#include "session/system.h"
#include "windows.h"

using namespace win16::help;

namespace {

// 500 topics of six paragraphs, each with two jumps, keywords and one browse sequence through them all.
std::vector<std::uint8_t> FiveHundredTopics() {
    std::string source = ".title Bench\n";
    for (int t = 1; t <= 500; ++t) {
        source += ".topic " + std::to_string(t) + "\n.title Topic number " + std::to_string(t) +
                  "\n.keywords k" + std::to_string(t) + "; shared keyword\n.browse all " + std::to_string(t) +
                  "\n";
        for (int p = 0; p < 6; ++p)
            source += "This paragraph explains part " + std::to_string(p) +
                      " of the topic in plain words, as a help file for a Windows programmer would, with a "
                      "jump to {the next topic|" +
                      std::to_string(t % 500 + 1) +
                      "} and one back to {the first|1} among its sentences.\n\n";
    }
    HelpCompile compiled = CompileHelpSource(source);
    return WriteHelpFile(*compiled.document);
}

struct Screen {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 440, 400);
    TopicFonts fonts{
        CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "MS Sans Serif"),
        CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "MS Sans Serif")};
    Screen() { SelectObject(dc, bitmap); }
    ~Screen() {
        DeleteDC(dc);
        DeleteObject(bitmap);
        DeleteObject(fonts.title);
        DeleteObject(fonts.body);
    }
};

void BM_ReadFileOf500Topics(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = FiveHundredTopics();
    for (auto _ : state) {
        HelpFileRead read = ReadHelpFile(bytes);
        benchmark::DoNotOptimize(read.document->topics.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadFileOf500Topics)->Unit(benchmark::kMillisecond);

void BM_OpenAndShowATopic(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = FiveHundredTopics();
    Screen screen;
    RECT pane = {0, 0, 440, 400};
    for (auto _ : state) {
        HelpFileRead read = ReadHelpFile(bytes);
        const HelpTopic& topic = *read.document->find(250);
        TopicLayout layout = LayOutTopic(screen.dc, topic, screen.fonts, 420);
        FillRect(screen.dc, &pane, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        PaintTopic(screen.dc, layout, screen.fonts, 0, -1, pane);
        benchmark::DoNotOptimize(layout.height);
    }
}
// Target: under 5 ms.
BENCHMARK(BM_OpenAndShowATopic)->Unit(benchmark::kMillisecond);

void BM_LayOutAndPaintATopic(benchmark::State& state) {
    HelpFileRead read = ReadHelpFile(FiveHundredTopics());
    Screen screen;
    RECT pane = {0, 0, 440, 400};
    const HelpTopic& topic = *read.document->find(250);
    for (auto _ : state) {
        TopicLayout layout = LayOutTopic(screen.dc, topic, screen.fonts, 420);
        PaintTopic(screen.dc, layout, screen.fonts, 0, -1, pane);
        benchmark::DoNotOptimize(layout.height);
    }
}
BENCHMARK(BM_LayOutAndPaintATopic)->Unit(benchmark::kMillisecond);

#ifdef WIN16_BENCH_MODULE_DIR
// A headless system whose C:\HELP\BENCH.HLP holds the 500 topics, and a HELPCALL asking for it.
struct HelpDesk {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("help-bench-" + std::to_string(getpid()));
    win16::session::System system{Config(dir)};
    HWND caller = 0;

    static win16::session::SystemConfig Config(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "HELP");
        std::vector<std::uint8_t> bytes = FiveHundredTopics();
        std::ofstream(dir / "HELP" / "BENCH.HLP", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        win16::session::SystemConfig config;
        config.drives = {{'C', dir}};
        config.modulePath = {WIN16_BENCH_MODULE_DIR, WIN16_BENCH_TEST_MODULE_DIR};
        return config;
    }
    HelpDesk() {
        std::string error;
        if (system.start("helpcall", "C:\\HELP\\BENCH.HLP", error)) caller = FindWindow("HelpCall", nullptr);
    }
    ~HelpDesk() {
        system.shutdown();
        std::filesystem::remove_all(dir);
    }
    // The caller's key: it calls WinHelp in its own task; then every task runs and the screen is painted.
    void ask(char key) {
        SendMessage(caller, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        system.settle();
    }
};

// Target: under 5 ms from WinHelp to the viewer's task started, the file read, the topic painted.
void BM_WinHelpStartsTheViewerAtATopic(benchmark::State& state) {
    HelpDesk desk;
    if (!desk.caller) {
        state.SkipWithError("HELPCALL did not start");
        return;
    }
    for (auto _ : state) {
        desk.ask('5');
        state.PauseTiming();
        if (!FindWindow("Win16Help", nullptr)) {
            state.SkipWithError("no viewer");
            break;
        }
        desk.ask('Q');
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WinHelpStartsTheViewerAtATopic)->Unit(benchmark::kMillisecond);

// Target: under 5 ms for a HELP_CONTEXT to a viewer that is open: the request, the layout, the paint.
void BM_WinHelpShowsATopicInItsViewer(benchmark::State& state) {
    HelpDesk desk;
    if (!desk.caller) {
        state.SkipWithError("HELPCALL did not start");
        return;
    }
    desk.ask('1');
    char next = '2';
    for (auto _ : state) {
        desk.ask(next);
        next = next == '9' ? '1' : static_cast<char>(next + 1);
    }
}
BENCHMARK(BM_WinHelpShowsATopicInItsViewer)->Unit(benchmark::kMillisecond);
#endif

} // namespace
