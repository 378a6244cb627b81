// MSGSCOPE's start: from loading the program (with TAPHOOK, CUEHOOK and COMMDLG) to its first wait in
// the message loop, the main window and its log shown.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "session/system.h"
#include "windows.h"

namespace {

// A C: drive whose HELP\MX.HLP exists: the start then shows no box.
struct HelpDrive {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("msgscope-bench-" + std::to_string(getpid()));
    HelpDrive() {
        std::filesystem::create_directories(dir / "HELP");
        std::ofstream(dir / "HELP" / "MX.HLP") << "help\n";
    }
    ~HelpDrive() { std::filesystem::remove_all(dir); }
};

// Target: < 5 ms from the start of MSGSCOPE to its first GetMessage that waits.
void BM_StartToMessageLoop(benchmark::State& state) {
    HelpDrive drive;
    win16::session::SystemConfig config;
    config.drives = {{'C', drive.dir}};
    // The build's modules, so that the benchmark also runs outside ctest (which sets WIN16_MODULE_PATH).
    config.modulePath = {SYSTEM_MODULE_DIR};
    win16::session::System system(config);
    std::string error;
    for (auto _ : state) {
        // System::start runs the new task until every task waits: for MSGSCOPE, in its message loop.
        HINSTANCE instance = system.start("msgscope", "", error);
        state.PauseTiming();
        HWND main = FindWindow("MXWindowsInfo", nullptr);
        if (!instance || !main) {
            state.SkipWithError(("msgscope did not start: " + error).c_str());
            break;
        }
        PostMessage(main, WM_COMMAND, 1025, 0); // Exit
        system.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMessageLoop)->Unit(benchmark::kMillisecond);

} // namespace
