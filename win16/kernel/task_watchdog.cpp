#include "kernel/task_watchdog.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <thread>

#include <link.h>
#include <pthread.h>

#include "kernel/fiber_stack.h"

namespace win16::kernel {

// The watching thread's side of the stretch marks.
class TaskWatchdogThread {
  public:
    static std::uint32_t stretch() { return TaskWatchdog::stretch_.load(std::memory_order_relaxed); }
    static void start();

  private:
    static void watch();
};

namespace {

std::atomic<std::int64_t> limitMs{0};
// The stretch the watching thread found too long and signalled; 0 for none (stretches are odd).
std::atomic<std::uint32_t> signalledStretch{0};
// A stretch the rescue turned down (the task is ending already): not signalled again.
std::atomic<std::uint32_t> refusedStretch{0};
// The handler found the task inside the C library and wants another look soon.
std::atomic<bool> lookAgainSoon{false};
// How long it waits so for one stretch before ending the task wherever it is: a loop that lives in the
// library (copying, comparing) holds no lock there and must end all the same. A time, not a number of
// looks: on a loaded host each look takes longer, and the task must still end soon.
constexpr std::int64_t kLongestWaitOutsideNs = 150'000'000;
pthread_t fiberThread;
struct sigaction previousAlarm;

// Code ranges of the C and C++ runtime libraries. A task interrupted in there may hold one of their
// locks (the heap's, a stream's); dropping its frames would leave the lock taken for ever, so the
// watchdog waits for the task to come out first.
struct CodeRange {
    std::uintptr_t begin, end;
};
constexpr std::size_t kMaxRanges = 32;
CodeRange systemCode[kMaxRanges];
std::size_t systemCodeCount = 0;

bool IsSystemLibrary(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* prefix : {"libc.so", "ld-linux", "libstdc++", "libgcc_s", "libasan", "libubsan"})
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

int NoteSystemCode(dl_phdr_info* info, std::size_t, void*) {
    if (!info->dlpi_name || !IsSystemLibrary(info->dlpi_name)) return 0;
    for (int i = 0; i < info->dlpi_phnum && systemCodeCount < kMaxRanges; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
        std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        systemCode[systemCodeCount++] = {begin, begin + ph.p_memsz};
    }
    return 0;
}

bool InSystemCode(std::uintptr_t pc) {
    for (std::size_t i = 0; i < systemCodeCount; ++i)
        if (pc >= systemCode[i].begin && pc < systemCode[i].end) return true;
    return false;
}

// clock_gettime may be called from a signal handler; std::chrono makes no such promise.
std::int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void PassOn(int signal, siginfo_t* info, void* context) {
    if (previousAlarm.sa_flags & SA_SIGINFO) {
        previousAlarm.sa_sigaction(signal, info, context);
    } else if (previousAlarm.sa_handler != SIG_DFL && previousAlarm.sa_handler != SIG_IGN) {
        previousAlarm.sa_handler(signal);
    }
    // An alarm nobody asked for is dropped rather than allowed to end the session.
}

void OnAlarm(int signal, siginfo_t* info, void* context) {
    std::uint32_t stretch = 0;
    if (!pthread_equal(pthread_self(), fiberThread) || (stretch = signalledStretch.exchange(0)) == 0) {
        PassOn(signal, info, context);
        return;
    }
    // The task may have yielded since the watching thread looked.
    if (TaskWatchdogThread::stretch() != stretch) return;
    // Only this thread runs the handler, and one at a time: plain statics will do.
    static std::uint32_t waitedStretch = 0;
    static std::int64_t firstLook = 0;
    const std::int64_t now = MonotonicNs();
    if (waitedStretch != stretch) {
        waitedStretch = stretch;
        firstLook = now;
    }
    const void* code = InterruptedCode(context);
    if (InSystemCode(reinterpret_cast<std::uintptr_t>(code)) && now - firstLook < kLongestWaitOutsideNs) {
        lookAgainSoon.store(true);
        return;
    }
    void* rescueContext = nullptr;
    if (FiberStack::Rescue rescue = FiberStack::rescue(&rescueContext)) {
        HostFault fault;
        fault.kind = HostFaultKind::NotResponding;
        fault.code = code;
        rescue(rescueContext, fault); // leaves by a switch when it takes the task
    }
    refusedStretch.store(stretch);
}

} // namespace

void TaskWatchdogThread::start() {
    static bool started = false;
    if (started) return;
    started = true;
    fiberThread = pthread_self();
    dl_iterate_phdr(NoteSystemCode, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnAlarm;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previousAlarm);
    std::thread(watch).detach();
}

void TaskWatchdogThread::watch() {
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    // The processor time of the fibers' thread, not the time on the wall: a task keeps the processor
    // only while it runs, so a loaded host that holds the thread back, or a process stopped in a
    // debugger, never makes an honest stretch look hung.
    clockid_t fiberClock{};
    const bool haveClock = pthread_getcpuclockid(fiberThread, &fiberClock) == 0;
    auto used = [&] {
        timespec t{};
        if (!haveClock || clock_gettime(fiberClock, &t) != 0) return nanoseconds(0);
        return nanoseconds(std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec);
    };
    std::uint32_t seen = 0;
    nanoseconds since{}; // the thread's processor time when stretch `seen` was first seen
    for (;;) {
        const milliseconds limit(limitMs.load());
        milliseconds pause = std::clamp(limit / 8, milliseconds(5), milliseconds(250));
        if (limit.count() == 0) pause = milliseconds(250);
        if (lookAgainSoon.exchange(false)) pause = milliseconds(1);
        std::this_thread::sleep_for(pause);
        const std::uint32_t now = stretch();
        const nanoseconds at = used();
        if (limit.count() == 0 || !(now & 1u) || now != seen) {
            seen = now;
            since = at;
            continue;
        }
        if (at - since < limit || refusedStretch.load() == now) continue;
        signalledStretch.store(now);
        pthread_kill(fiberThread, SIGALRM);
    }
}

void TaskWatchdog::setLimit(Limit limit) {
    limitMs.store(std::max<std::int64_t>(limit.count(), 0));
    if (limit.count() > 0) TaskWatchdogThread::start();
}

TaskWatchdog::Limit TaskWatchdog::limit() {
    return Limit(limitMs.load());
}

} // namespace win16::kernel
