// Reading and writing WIN.INI through the profile functions, which read the whole file on every call
// (so a program always sees what another just wrote).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "kernel/kernel.h"
#include "win16/files.h"
#include "win16/profile.h"

namespace fs = std::filesystem;

namespace {

// A WIN.INI of a well-used machine: 20 sections of 20 keys, about 12 KB.
struct WinIni {
    fs::path dir = fs::temp_directory_path() / ("bench-profiles-" + std::to_string(::getpid()));
    WinIni() {
        fs::create_directories(dir / "WINDOWS");
        std::ofstream out(dir / "WINDOWS" / "WIN.INI", std::ios::binary);
        for (int s = 0; s < 20; ++s) {
            out << "[Section" << s << "]\r\n";
            for (int k = 0; k < 20; ++k)
                out << "Key" << k << "=value of key " << k << " in section " << s << "\r\n";
            out << "\r\n";
        }
    }
    ~WinIni() { fs::remove_all(dir); }
};

// Target: under 100 us for a key in the last section (open, read and scan 12 KB).
void BM_GetProfileString(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    WinIni ini;
    win16::MapDrive('C', ini.dir.c_str());
    char buffer[80];
    for (auto _ : state)
        benchmark::DoNotOptimize(GetProfileString("section19", "key19", "", buffer, sizeof buffer));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetProfileString);

// Target: under 500 us for changing one key (read, check the length again, edit, write back 12 KB).
void BM_WriteProfileString(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    WinIni ini;
    win16::MapDrive('C', ini.dir.c_str());
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteProfileString("Section10", "Key10", (n++ & 1) ? "one" : "two"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteProfileString);

} // namespace
