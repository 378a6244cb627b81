// Task switching costs. A cross-task SendMessage round trip must stay at or under 150 ns; a bare
// Boost.Context switch pair costs about 12.5 ns here, so the scheduler's own share of a round trip
// (directed switch there, wake and switch back) is kept under about 60 ns.
#include <benchmark/benchmark.h>

#include "kernel/kernel.h"

using win16::kernel::AfterSwitch;
using win16::kernel::Kernel;
using win16::kernel::TaskSpec;

namespace {

// Two tasks handing the processor to each other with yield(): one iteration is a switch pair. The
// host sleeps meanwhile (as it does waiting for a reply), so it takes no turns. Target: under 40 ns.
void BM_YieldPair(benchmark::State& state) {
    Kernel kernel;
    auto& sched = kernel.scheduler();
    bool stop = false;
    sched.createTask(TaskSpec{"PING"}, [&] {
        for (auto _ : state)
            sched.yield();
        stop = true;
        return 0;
    });
    sched.createTask(TaskSpec{"PONG"}, [&] {
        while (!stop)
            sched.yield();
        return 0;
    });
    while (sched.taskCount())
        sched.sleep();
}
BENCHMARK(BM_YieldPair);

// The same under the host's runUntilIdle, which takes a turn after every round of ready tasks (so idle
// loops never starve the session): three switches per iteration. Target: under 70 ns.
void BM_YieldPairUnderHostLoop(benchmark::State& state) {
    Kernel kernel;
    auto& sched = kernel.scheduler();
    bool stop = false;
    sched.createTask(TaskSpec{"PING"}, [&] {
        for (auto _ : state)
            sched.yield();
        stop = true;
        return 0;
    });
    sched.createTask(TaskSpec{"PONG"}, [&] {
        while (!stop)
            sched.yield();
        return 0;
    });
    while (sched.runUntilIdle()) {
    }
}
BENCHMARK(BM_YieldPairUnderHostLoop);

// The shape of a cross-task send: the sender switches straight to the receiver and sleeps; the receiver
// wakes the sender and switches back, sleeping until the next request. Target: under 60 ns per
// round trip.
void BM_WakeSwitchRoundTrip(benchmark::State& state) {
    Kernel kernel;
    auto& sched = kernel.scheduler();
    bool stop = false;
    long served = 0;
    HTASK sender = 0;
    HTASK receiver = sched.createTask(TaskSpec{"RECEIVER"}, [&] {
        sched.sleep(); // until the first request
        // Each return from the switch back is the next request.
        while (!stop) {
            ++served;
            sched.wake(sender);
            sched.switchTo(sender, AfterSwitch::Sleep);
        }
        return 0;
    });
    sender = sched.createTask(TaskSpec{"SENDER"}, [&] {
        for (auto _ : state) {
            sched.wake(receiver);
            sched.switchTo(receiver, AfterSwitch::Sleep);
        }
        stop = true;
        sched.wake(receiver);
        return 0;
    });
    sched.runUntilIdle();
    benchmark::DoNotOptimize(served);
}
BENCHMARK(BM_WakeSwitchRoundTrip);

// Making a task and running it to its end (fiber stack, far stack, handle). Target: under 20 us.
void BM_TaskLifetime(benchmark::State& state) {
    Kernel kernel;
    auto& sched = kernel.scheduler();
    for (auto _ : state) {
        sched.createTask(TaskSpec{"SHORT"}, [] { return 0; });
        sched.runUntilIdle();
    }
}
BENCHMARK(BM_TaskLifetime);

} // namespace
