// What opening help costs: reading a compiled file of 500 topics, laying one topic out for the
// viewer's pane and painting it. Target: all three under 5 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "help/format/help_file.h"
#include "help/format/help_source.h"
#include "help/topic_layout.h"
#include "kernel/kernel.h"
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

} // namespace
