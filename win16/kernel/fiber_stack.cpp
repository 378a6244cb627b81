#include "kernel/fiber_stack.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>

#if WIN16_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace win16::kernel {

namespace {

constexpr std::size_t kMaxGuards = 1024;
constexpr std::size_t kLabelChars = 31;

// The signal handler must find the guard pages without allocating or locking, so they live in a fixed
// table for the whole process (signal dispositions are per process too). Only the fibers' thread
// writes it; a slot is claimed by setting its end last and freed by clearing it first.
struct Guard {
    std::uintptr_t begin;
    volatile std::uintptr_t end;
    char label[kLabelChars + 1];
};
Guard guards[kMaxGuards];
// What each of FiberStack::kFaultSignals had before, by the same index.
struct sigaction previousActions[std::size(FiberStack::kFaultSignals)];
bool handlerInstalled = false;
pthread_t fiberThread;
FiberStack::Rescue rescueProc = nullptr;
void* rescueContext = nullptr;

std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void writeAll(const char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t written = write(STDERR_FILENO, text, n);
        if (written <= 0) return;
        text += written;
        n -= static_cast<std::size_t>(written);
    }
}

// Whether the faulting instruction wrote, where the processor says so.
HostAccess AccessOf([[maybe_unused]] const void* context) {
#if defined(__x86_64__)
    // The page fault's error code: bit 1 for a write, bit 4 for fetching an instruction.
    const auto error = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_ERR];
    if (error & 16) return HostAccess::Unknown;
    return (error & 2) ? HostAccess::Write : HostAccess::Read;
#else
    return HostAccess::Unknown;
#endif
}

} // namespace

const void* InterruptedCode([[maybe_unused]] const void* signalContext) {
    [[maybe_unused]] const auto* uc = static_cast<const ucontext_t*>(signalContext);
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(uc->uc_mcontext.pc);
#else
    return nullptr;
#endif
}

namespace {

const Guard* GuardAt(std::uintptr_t address) {
    for (const Guard& g : guards)
        if (g.end != 0 && address >= g.begin && address < g.end) return &g;
    return nullptr;
}

// The handler is installed for kFaultSignals alone, so signal is one of them.
const struct sigaction& PreviousAction(int signal) {
    const int* at =
        std::find(std::begin(FiberStack::kFaultSignals), std::end(FiberStack::kFaultSignals), signal);
    return previousActions[at - std::begin(FiberStack::kFaultSignals)];
}

bool IsMemoryFault(int signal) {
    return signal == SIGSEGV || signal == SIGBUS;
}

// What the fault is to the rescue; nullopt for one it leaves alone (a floating-point trap that some
// code unmasked on purpose).
std::optional<HostFaultKind> KindOf(int signal, const siginfo_t& info, const Guard* guard) {
    switch (signal) {
    case SIGFPE:
        // The processor's divide error, by zero or with a quotient too big for its register alike.
        if (info.si_code == FPE_INTDIV) return HostFaultKind::DivideByZero;
        return std::nullopt;
    case SIGILL: return HostFaultKind::InvalidInstruction;
    default: return guard ? HostFaultKind::GuardPage : HostFaultKind::MemoryAccess;
    }
}

void onFault(int signal, siginfo_t* info, void* context) {
    const bool memory = IsMemoryFault(signal);
    const Guard* guard = memory ? GuardAt(reinterpret_cast<std::uintptr_t>(info->si_addr)) : nullptr;
    const std::optional<HostFaultKind> kind = KindOf(signal, *info, guard);
    // A fault of the processor (not a signal someone sent) on the fibers' thread: the running task's.
    if (rescueProc && kind && info->si_code > 0 && FiberStack::onFiberThread()) {
        HostFault fault;
        fault.kind = *kind;
        fault.address = memory ? info->si_addr : nullptr;
        fault.access = signal == SIGSEGV ? AccessOf(context) : HostAccess::Unknown;
        fault.code = InterruptedCode(context);
        rescueProc(rescueContext, fault);
    }
    if (guard) {
        writeAll("win16: task ");
        writeAll(guard->label);
        writeAll(" overflowed its stack; the session ends.\n");
        _exit(70);
    }
    // Not ours: hand the fault to whoever handled it before (a sanitizer), or die of it as usual.
    const struct sigaction& previous = PreviousAction(signal);
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

} // namespace

FiberStack::FiberStack(std::size_t bytes, const char* label) {
    const std::size_t page = pageSize();
    const std::size_t guardBytes = (kGuardBytes + page - 1) / page * page;
    bytes_ = (bytes + page - 1) / page * page;
    mappingBytes_ = bytes_ + guardBytes;
    mapping_ = mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    // Stacks grow down: the guard is the lowest part.
    if (mprotect(mapping_, guardBytes, PROT_NONE) != 0) {
        munmap(mapping_, mappingBytes_);
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    usable_ = static_cast<char*>(mapping_) + guardBytes;
    for (std::size_t i = 0; i < kMaxGuards; ++i) {
        Guard& g = guards[i];
        if (g.end != 0) continue;
        g.begin = reinterpret_cast<std::uintptr_t>(mapping_);
        std::strncpy(g.label, label ? label : "?", kLabelChars);
        g.label[kLabelChars] = '\0';
        g.end = g.begin + guardBytes;
        guardSlot_ = static_cast<int>(i);
        break;
    }
}

FiberStack::~FiberStack() {
    if (guardSlot_ >= 0) guards[guardSlot_].end = 0;
#if WIN16_ADDRESS_SANITIZER
    // Frames that never returned (an overflowed task's) leave their poison behind; the next mapping
    // at this address must start clean.
    if (usable_) __asan_unpoison_memory_region(usable_, bytes_);
#endif
    if (mapping_) munmap(mapping_, mappingBytes_);
}

void FiberStack::setRescue(Rescue rescue, void* context) {
    rescueProc = rescue;
    rescueContext = context;
}

FiberStack::Rescue FiberStack::rescue(void** context) {
    if (context) *context = rescueContext;
    return rescueProc;
}

bool FiberStack::onFiberThread() {
    return handlerInstalled && pthread_equal(pthread_self(), fiberThread);
}

void FiberStack::installOverflowHandler() {
    if (handlerInstalled) return;
    fiberThread = pthread_self();
    handlerInstalled = true;
    // The handler runs on a stack of its own: the faulting one has no room left.
    static char alternate[64 * 1024];
    stack_t ss{};
    ss.ss_sp = alternate;
    ss.ss_size = sizeof alternate;
    stack_t old{};
    if (sigaltstack(nullptr, &old) == 0 && (old.ss_flags & SS_DISABLE)) sigaltstack(&ss, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // The watchdog's rescue must not cut into this one.
    sigaddset(&action.sa_mask, SIGALRM);
    // A sanitizer's handler, installed when the process started, comes before: it lets a program put
    // its own in front (allow_user_segv_handler, on by default) and still gets every fault that is no
    // running task's, so its reports stay as they were.
    for (std::size_t i = 0; i < std::size(kFaultSignals); ++i)
        sigaction(kFaultSignals[i], &action, &previousActions[i]);
}

} // namespace win16::kernel
