// Reading a DOS file a byte at a time, as the header reader does, opening one by its DOS path, and
// LoadString.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "kernel/kernel.h"
#include "kernel/resource_image.h"
#include "win16/constants.h"
#include "win16/files.h"
#include "win16/resources.h"

namespace fs = std::filesystem;

namespace {

struct TempDrive {
    fs::path dir = fs::temp_directory_path() / ("bench-dosfiles-" + std::to_string(::getpid()));
    TempDrive() {
        fs::create_directories(dir);
        std::ofstream out(dir / "header.h", std::ios::binary);
        for (int i = 0; i < 1 << 20; ++i)
            out.put(static_cast<char>('a' + i % 26));
    }
    ~TempDrive() { fs::remove_all(dir); }
};

// Target: under 20 ns per byte (one _lread call of one byte, buffered).
void BM_OneByteRead(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    TempDrive drive;
    win16::MapDrive('C', drive.dir.c_str());
    HFILE h = _lopen("C:\\HEADER.H", OF_READ);
    char c;
    for (auto _ : state) {
        if (_lread(h, &c, 1) != 1) _llseek(h, 0, 0);
        benchmark::DoNotOptimize(c);
    }
    _lclose(h);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneByteRead);

// Opening resolves every name below the drive's root and checks the file is a regular one.
// Target: under 25 us (a dozen system calls) for an _lopen and _lclose of a file one folder down,
// named in other letter case.
void BM_OpenBelowTheRoot(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    TempDrive drive;
    fs::create_directories(drive.dir / "Include");
    std::ofstream(drive.dir / "Include" / "Names.h") << "#define A 1\n";
    win16::MapDrive('C', drive.dir.c_str());
    for (auto _ : state) {
        HFILE h = _lopen("C:\\INCLUDE\\NAMES.H", OF_READ);
        benchmark::DoNotOptimize(h);
        _lclose(h);
    }
}
BENCHMARK(BM_OpenBelowTheRoot);

// Target: under 100 ns for an 80-byte catalogue lookup.
void BM_LoadString(benchmark::State& state) {
    win16::kernel::Kernel kernel;
    std::vector<BYTE> block;
    for (int i = 0; i < 16; ++i) {
        std::string text = "WM_MESSAGE_" + std::to_string(i);
        block.push_back(static_cast<BYTE>(text.size()));
        block.insert(block.end(), text.begin(), text.end());
    }
    win16::kernel::ResourceImageWriter writer;
    for (WORD b = 1; b <= 64; ++b)
        writer.add(win16::kernel::ResourceName::number(RT_STRING), win16::kernel::ResourceName::number(b),
                   block);
    auto image = writer.build();
    win16::AttachResources(1, image.data(), image.size());
    char buf[80];
    UINT id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadString(1, id, buf, sizeof buf));
        id = (id + 37) & 0x3FF;
    }
}
BENCHMARK(BM_LoadString);

} // namespace
