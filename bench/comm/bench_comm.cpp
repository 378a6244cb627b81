// The serial ports on the session loop's path: every settle polls them, and a terminal moves its bytes
// through the queues (a real line at 115200 bits per second carries 11.5 KB a second).
#include <benchmark/benchmark.h>

#include "comm/comm_layer.h"
#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

struct Ports {
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    win16::comm::CommLayer comm{user};
    Ports() {
        OpenComm("COM1", 4096, 4096);
        OpenComm("COM2", 4096, 4096);
    }
    ~Ports() {
        CloseComm(0);
        CloseComm(1);
        kernel.scheduler().shutdown();
    }
};

// Target: under 200 ns for a poll of the four ports with nothing to move or post.
void PollIdlePorts(benchmark::State& state) {
    Ports ports;
    for (auto _ : state)
        benchmark::DoNotOptimize(ports.comm.poll());
}
BENCHMARK(PollIdlePorts);

// Target: under 5 us to write 256 bytes on COM1 and read them on COM2 (50 MB/s, thousands of times a
// real line's rate).
void NullModemRoundTrip(benchmark::State& state) {
    Ports ports;
    char out[256], in[256];
    for (int i = 0; i < 256; ++i)
        out[i] = static_cast<char>(i);
    for (auto _ : state) {
        WriteComm(0, out, sizeof out);
        benchmark::DoNotOptimize(ReadComm(1, in, sizeof in));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sizeof out));
}
BENCHMARK(NullModemRoundTrip);

} // namespace
