// Reading a large generated header: 1 MiB, 20,000 defines, a fifth of them sums and differences of
// earlier names.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "header_names.h"
#include "kernel/kernel.h"

namespace {

// The full-size header: 1 MiB with 20,000 defines; smaller ones keep the same density.
const int kDefines = 20000;
const size_t kBytes = 1 << 20;

std::string Name(int i) {
    return "IDM_COMMAND_" + std::to_string(i);
}

std::string GenerateHeader(int defines) {
    std::mt19937 random(1);
    std::string text = "/* generated */\n#ifndef GENERATED_H\n#define GENERATED_H\n";
    for (int i = 0; i < defines; i++) {
        std::string line = "#define " + Name(i) + " ";
        if (i % 5 == 4) {
            int a = (int)(random() % i), b = (int)(random() % i);
            line += Name(a) + (random() % 2 ? " + " : " - ") +
                    (random() % 2 ? Name(b) : std::to_string(random() % 50 + 1));
        } else if (i % 2 == 0)
            line += std::to_string(100 + i);
        else {
            char hex[16];
            snprintf(hex, sizeof hex, "0x%04X", (unsigned)(random() & 0xFFFF));
            line += hex;
        }
        text += line;
        // Comments bring the file to its size.
        size_t want = (kBytes - 64) * (size_t)(i + 1) / kDefines;
        if (text.size() + 8 < want) text += " /* " + std::string(want - text.size() - 7, '-') + " */";
        text += "\n";
    }
    return text + "#endif\n";
}

class HeaderFile {
  public:
    explicit HeaderFile(int defines = kDefines) {
        directory_ = std::filesystem::temp_directory_path() / ("bench-header-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
        win16::MapDrive('D', directory_.c_str());
        std::string text = GenerateHeader(defines);
        size_ = text.size();
        std::ofstream(directory_ / "BIG.H", std::ios::binary) << text;
    }
    ~HeaderFile() { std::filesystem::remove_all(directory_); }
    win16::kernel::Kernel& kernel() { return kernel_; }
    size_t size() const { return size_; }

  private:
    win16::kernel::Kernel kernel_;
    std::filesystem::path directory_;
    size_t size_ = 0;
};

// Target: under 0.5 s per read of the full-size header on one core; the entries take a few dozen
// global blocks, and blocks and time grow linearly with the number of defines.
void BM_ReadHeaderFile(benchmark::State& state) {
    HeaderFile file((int)state.range(0));
    WORD blocks = 0;
    for (auto _ : state) {
        WORD before = file.kernel().globalHeap().blockCount();
        ReadHeaderFile("D:\\BIG.H");
        blocks = file.kernel().globalHeap().blockCount() - before;
        FreeDefineList();
    }
    state.counters["blocks"] = blocks;
    state.SetBytesProcessed((int64_t)(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadHeaderFile)->Arg(5000)->Arg(10000)->Arg(kDefines)->Unit(benchmark::kMillisecond);

// Target: under 0.5 s for the whole Include command (read, copy into the name list, free).
void BM_IncludeHeaderFile(benchmark::State& state) {
    HeaderFile file;
    for (auto _ : state)
        IncludeHeaderFile("D:\\BIG.H", &userMessageNames);
    FreeNameList(&userMessageNames);
}
BENCHMARK(BM_IncludeHeaderFile)->Unit(benchmark::kMillisecond);

// A value no entry has, in a 20,000-entry list: answered from the list's value index, not by a walk.
// Target: under 200 ns per lookup.
void BM_FindNameByValueMiss(benchmark::State& state) {
    HeaderFile file;
    IncludeHeaderFile("D:\\BIG.H", &userMessageNames);
    WORD missing = 0;
    while (FindNameByValue(&userMessageNames, missing) != NULL)
        missing++;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindNameByValue(&userMessageNames, missing));
    FreeNameList(&userMessageNames);
}
BENCHMARK(BM_FindNameByValueMiss)->Unit(benchmark::kMicrosecond);

} // namespace
