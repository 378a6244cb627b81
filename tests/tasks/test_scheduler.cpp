#include <gtest/gtest.h>

#include <alloca.h>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>

#include "kernel/kernel.h"
#include "kernel/task_watchdog.h"
#include "win16/kernel.h"

using win16::kernel::AfterSwitch;
using win16::kernel::Kernel;
using win16::kernel::Scheduler;
using win16::kernel::Task;
using win16::kernel::TaskEnd;
using win16::kernel::TaskFault;
using win16::kernel::TaskSpec;
using win16::kernel::TaskState;
using win16::kernel::TaskWatchdog;

namespace {

// Not `"text" + std::to_string(n)`: GCC 12 warns falsely about it at -O3.
std::string numbered(const char* text, int n) {
    std::string s = text;
    s += std::to_string(n);
    return s;
}

// How tasks end, in order, for as long as it lives.
class RecordedEnds {
  public:
    explicit RecordedEnds(Scheduler& sched)
        : sched_(sched), handler_(sched.addExitHandler([this](Task& t) {
              ends.push_back(t.endReason());
              faults.push_back(t.fault());
          })) {}
    ~RecordedEnds() { sched_.removeExitHandler(handler_); }
    RecordedEnds(const RecordedEnds&) = delete;
    RecordedEnds& operator=(const RecordedEnds&) = delete;

    std::vector<TaskEnd> ends;
    std::vector<TaskFault> faults;

  private:
    Scheduler& sched_;
    Scheduler::ExitHandlerId handler_;
};

class SchedulerTest : public ::testing::Test {
  protected:
    Kernel kernel;
    Scheduler& sched = kernel.scheduler();
    std::vector<std::string> log;
    std::vector<std::string> reports;

    SchedulerTest() {
        sched.setReporter([this](const char* caption, const char* text) {
            reports.push_back(std::string(caption) + "|" + text);
        });
    }
    HTASK spawn(const char* name, std::function<int()> body) {
        HTASK t = sched.createTask(TaskSpec{name}, std::move(body));
        EXPECT_NE(t, 0);
        return t;
    }
    // A task STEADY that logs "steady 0", "steady 1", ... and yields after each, `rounds` times.
    HTASK spawnSteady(int rounds) {
        return spawn("STEADY", [this, rounds] {
            for (int i = 0; i < rounds; ++i) {
                log.push_back(numbered("steady ", i));
                sched.yield();
            }
            return 0;
        });
    }
};

TEST_F(SchedulerTest, TaskThatReturnsEndsWithItsCodeAndHandlersSeeIt) {
    std::vector<std::pair<int, TaskEnd>> ended;
    sched.addExitHandler([&](Task& t) {
        EXPECT_EQ(sched.current(), t.handle()); // handlers run in the ending task's context
        EXPECT_EQ(t.state(), TaskState::Ending);
        ended.push_back({t.exitCode(), t.endReason()});
    });
    HTASK t = spawn("RET", [] { return 7; });
    EXPECT_TRUE(sched.isTask(t));
    EXPECT_FALSE(sched.idle());
    EXPECT_FALSE(sched.runUntilIdle());
    EXPECT_FALSE(sched.isTask(t));
    EXPECT_EQ(sched.taskCount(), 0u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].first, 7);
    EXPECT_EQ(ended[0].second, TaskEnd::Returned);
    EXPECT_EQ(sched.current(), 0);
}

// Round robin over yield, with a task that sleeps until the host wakes it.
TEST_F(SchedulerTest, YieldAndSleepOrderIsDeterministic) {
    HTASK c = 0;
    spawn("A", [&] {
        for (int i = 0; i < 3; ++i) {
            log.push_back(numbered("A", i));
            sched.yield();
        }
        return 0;
    });
    spawn("B", [&] {
        log.push_back("B0");
        sched.yield();
        log.push_back("B1");
        return 0;
    });
    c = spawn("C", [&] {
        log.push_back("C-sleeps");
        sched.sleep();
        log.push_back("C-woken");
        return 0;
    });
    EXPECT_TRUE(sched.runUntilIdle()); // C still sleeps
    EXPECT_TRUE(sched.idle());
    EXPECT_EQ(sched.find(c)->state(), TaskState::Asleep);
    log.push_back("host");
    EXPECT_TRUE(sched.wake(c));
    EXPECT_FALSE(sched.runUntilIdle());
    std::vector<std::string> expected = {"A0", "B0", "C-sleeps", "A1", "B1", "A2", "host", "C-woken"};
    EXPECT_EQ(log, expected);
}

// Tasks that only ever yield (idle loops) still let runUntilIdle return to the host now and then.
TEST_F(SchedulerTest, BusyTasksStillGiveTheHostItsTurn) {
    bool stop = false;
    int spins[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        spawn(i ? "B" : "A", [&, i] {
            while (!stop) {
                ++spins[i];
                sched.yield();
            }
            return 0;
        });
    }
    EXPECT_TRUE(sched.runUntilIdle());
    EXPECT_FALSE(sched.idle());
    EXPECT_GT(spins[0], 0);
    EXPECT_EQ(spins[0], spins[1]);
    stop = true;
    EXPECT_FALSE(sched.runUntilIdle());
    EXPECT_TRUE(sched.idle());
}

TEST_F(SchedulerTest, WakeBeforeSleepIsNotLost) {
    HTASK t = spawn("W", [&] {
        sched.wake(sched.current());
        sched.sleep(); // returns at once
        log.push_back("past");
        return 0;
    });
    EXPECT_FALSE(sched.runUntilIdle());
    EXPECT_EQ(log, std::vector<std::string>{"past"});
    EXPECT_FALSE(sched.isTask(t));
}

// The shape of a cross-task send: the sender switches straight to the receiver and sleeps until the
// reply; the receiver wakes the sender and switches back. Nested once the other way.
TEST_F(SchedulerTest, DirectedSwitchesNestBothWays) {
    HTASK a = 0, b = 0;
    bool requestForB = false, replyForA = false, requestForA = false, replyForB = false;
    a = spawn("A", [&] {
        requestForB = true;
        while (!replyForA) {
            if (requestForA) {
                requestForA = false;
                log.push_back("A serves B");
                replyForB = true;
                sched.wake(b);
            }
            sched.switchTo(b, AfterSwitch::Sleep);
        }
        log.push_back("A has reply");
        return 0;
    });
    b = spawn("B", [&] {
        for (;;) {
            if (requestForB) {
                requestForB = false;
                log.push_back("B serves A, asks A");
                requestForA = true;
                while (!replyForB)
                    sched.switchTo(a, AfterSwitch::Sleep);
                log.push_back("B replies");
                replyForA = true;
                sched.wake(a);
                sched.switchTo(a);
                return 0;
            }
            sched.sleep();
        }
    });
    EXPECT_FALSE(sched.runUntilIdle());
    std::vector<std::string> expected = {"B serves A, asks A", "A serves B", "B replies", "A has reply"};
    EXPECT_EQ(log, expected);
}

TEST_F(SchedulerTest, HostSleepReturnsWhenWokenOrIdle) {
    HTASK t = spawn("T", [&] {
        log.push_back("T wakes host");
        sched.wake(0);
        sched.yield(); // the woken host goes first
        log.push_back("T again");
        sched.sleep();
        return 0;
    });
    sched.sleep();
    log.push_back("host woken");
    sched.sleep();
    log.push_back("host: idle");
    EXPECT_EQ(sched.find(t)->state(), TaskState::Asleep);
    std::vector<std::string> expected = {"T wakes host", "host woken", "T again", "host: idle"};
    EXPECT_EQ(log, expected);
}

struct Tracer {
    std::vector<std::string>& log;
    ~Tracer() { log.push_back("unwound"); }
};

TEST_F(SchedulerTest, TerminateUnwindsTasksInEveryState) {
    struct Case {
        const char* what;
        bool run; // let it reach its sleep first
    };
    for (Case c : {Case{"asleep", true}, Case{"never ran", false}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        RecordedEnds ended(sched);
        HTASK t = spawn("VICTIM", [&] {
            Tracer tracer{log};
            sched.sleep();
            log.push_back("never");
            return 1;
        });
        if (c.run) sched.runUntilIdle();
        EXPECT_TRUE(sched.terminate(t, 3));
        EXPECT_FALSE(sched.isTask(t));
        EXPECT_EQ(log, c.run ? std::vector<std::string>{"unwound"} : std::vector<std::string>{});
        EXPECT_EQ(ended.ends, std::vector<TaskEnd>{TaskEnd::Terminated});
    }
}

TEST_F(SchedulerTest, TaskTerminatesItselfAndAnother) {
    HTASK sleeper = spawn("SLEEPER", [&] {
        Tracer tracer{log};
        sched.sleep();
        return 0;
    });
    spawn("KILLER", [&] {
        sched.yield();
        EXPECT_TRUE(sched.terminate(sleeper));
        log.push_back("killer goes on");
        Tracer tracer{log};
        sched.terminate(sched.current());
        log.push_back("never");
        return 0;
    });
    EXPECT_FALSE(sched.runUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"unwound", "killer goes on", "unwound"}));
}

TEST_F(SchedulerTest, ShutdownFinishesTasksThatWaitInTheirExitHandlers) {
    sched.addExitHandler([&](Task& t) {
        if (t.name() != "WAITER") return;
        sched.sleep(); // as a cross-task send from a handler waits for its reply
        log.push_back("handler done");
    });
    HTASK waiter = spawn("WAITER", [&] {
        sched.sleep();
        return 0;
    });
    sched.runUntilIdle();
    sched.shutdown();
    EXPECT_FALSE(sched.isTask(waiter));
    EXPECT_EQ(sched.taskCount(), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"handler done"});
}

TEST_F(SchedulerTest, FaultingTaskIsEndedAndReportedWhileOthersRunOn) {
    RecordedEnds ended(sched);
    WORD sel = 0;
    HTASK faulty = spawn("FAULTY", [&] {
        HGLOBAL h = GlobalAlloc(0, 16);
        EXPECT_NE(h, 0);
        log.push_back(numbered("blocks ", kernel.globalHeap().blockCount()));
        sched.yield();
        FarPtr<WORD> p = FarPtr<WORD>(GlobalLock(h)).addBytes(15); // straddles the end
        sel = p.selector();
        *p = 1;
        log.push_back("never");
        return 0;
    });
    spawnSteady(2);
    EXPECT_FALSE(sched.runUntilIdle());
    EXPECT_FALSE(sched.isTask(faulty));
    EXPECT_EQ(kernel.globalHeap().blockCount(), 0); // the faulting task's block went with it
    EXPECT_EQ(log, (std::vector<std::string>{"blocks 1", "steady 0", "steady 1"}));
    ASSERT_EQ(reports.size(), 1u);
    char expected[96];
    std::snprintf(expected, sizeof expected,
                  "Application Error|FAULTY caused a General Protection Fault writing 2 bytes at %04X:000F.",
                  sel);
    EXPECT_EQ(reports[0], expected);
    EXPECT_EQ(ended.ends, (std::vector<TaskEnd>{TaskEnd::Faulted, TaskEnd::Returned}));
    EXPECT_EQ(ended.faults, (std::vector<TaskFault>{TaskFault::GeneralProtection, TaskFault::None}));
}

TEST_F(SchedulerTest, EachTaskRecordsOnItsOwnFarStack) {
    std::vector<WORD> selectors;
    auto body = [&] {
        selectors.push_back(Kernel::current().stack().selector());
        EXPECT_EQ(&Kernel::current().stack(), &sched.currentTask()->farStack());
        EXPECT_EQ(kernel.currentTask(), sched.current());
        sched.yield();
        selectors.push_back(Kernel::current().stack().selector());
        return 0;
    };
    spawn("ONE", body);
    spawn("TWO", body);
    sched.runUntilIdle();
    ASSERT_EQ(selectors.size(), 4u);
    EXPECT_NE(selectors[0], selectors[1]);
    EXPECT_EQ(selectors[0], selectors[2]);
    EXPECT_EQ(selectors[1], selectors[3]);
    EXPECT_EQ(&Kernel::current().stack(), &kernel.systemStack());
    EXPECT_EQ(kernel.currentTask(), 0);
}

TEST_F(SchedulerTest, BadHandlesAnswerFalse) {
    HTASK gone = spawn("GONE", [] { return 0; });
    sched.runUntilIdle();
    for (HTASK bad : {HTASK(0x1234), HTASK(0xFFFF), gone, HTASK(kernel.systemStack().selector())}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(sched.isTask(bad));
        EXPECT_EQ(sched.find(bad), nullptr);
        EXPECT_FALSE(sched.wake(bad));
        EXPECT_FALSE(sched.switchTo(bad));
        EXPECT_FALSE(sched.terminate(bad));
    }
    EXPECT_FALSE(sched.switchTo(0)); // the host is already running
}

TEST_F(SchedulerTest, SlotsAreNullInNewTasksAndHandlesAreReused) {
    Scheduler::SlotId id = sched.allocateSlot();
    HTASK first = spawn("A", [&] {
        EXPECT_EQ(sched.slot(*sched.currentTask(), id), nullptr);
        sched.slot(*sched.currentTask(), id) = &log;
        return 0;
    });
    sched.runUntilIdle();
    HTASK second = spawn("B", [&] {
        EXPECT_EQ(sched.slot(*sched.currentTask(), id), nullptr);
        return 0;
    });
    EXPECT_EQ(first, second);
    sched.runUntilIdle();
}

volatile int recursionLimit = 1 << 30;

int recurse(int depth) {
    if (depth > recursionLimit) return 0;
    volatile char pad[4096];
    pad[0] = static_cast<char>(depth);
    return recurse(depth + 1) + pad[0];
}

// An overflow ends only the task that overflowed, as a fault does; twice, so the rescue is made again.
TEST_F(SchedulerTest, StackOverflowEndsOnlyThatTask) {
    std::vector<TaskEnd> ends;
    std::vector<TaskFault> faults;
    sched.addExitHandler([&](Task& t) {
        EXPECT_EQ(sched.current(), t.handle());
        ends.push_back(t.endReason());
        faults.push_back(t.fault());
    });
    HTASK deep = spawn("DEEP", [] { return recurse(0); });
    spawnSteady(3);
    spawn("DEEPER", [] { return recurse(0); });
    EXPECT_FALSE(sched.runUntilIdle());
    EXPECT_FALSE(sched.isTask(deep));
    EXPECT_EQ(log, (std::vector<std::string>{"steady 0", "steady 1", "steady 2"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"Application Error|DEEP caused a Stack Fault.",
                                                 "Application Error|DEEPER caused a Stack Fault."}));
    EXPECT_EQ(ends, (std::vector<TaskEnd>{TaskEnd::Faulted, TaskEnd::Faulted, TaskEnd::Returned}));
    EXPECT_EQ(faults, (std::vector<TaskFault>{TaskFault::Stack, TaskFault::Stack, TaskFault::None}));
    // Handles and far memory carry on as usual.
    spawn("AFTER", [&] {
        HGLOBAL h = GlobalAlloc(0, 8);
        log.push_back(h ? "allocated" : "no memory");
        return 0;
    });
    sched.runUntilIdle();
    EXPECT_EQ(log.back(), "allocated");
}

template <std::size_t kBytes> int recurseWithBigFrames(int depth) {
    if (depth > recursionLimit) return 0;
    volatile char pad[kBytes];
    pad[0] = static_cast<char>(depth);
    return recurseWithBigFrames<kBytes>(depth + 1) + pad[0];
}

// Frames bigger than a page jump over a one-page guard; every size must still be a Stack Fault of the
// task, with the neighbouring task's stack untouched.
TEST_F(SchedulerTest, BigFramesOverflowIntoTheGuardAsAStackFault) {
    struct Case {
        const char* what;
        std::function<int()> body;
    } cases[] = {
        {"8 KiB frames", [] { return recurseWithBigFrames<8 * 1024>(0); }},
        {"100 KiB frames", [] { return recurseWithBigFrames<100 * 1024>(0); }},
        {"an alloca larger than the stack",
         [] {
             auto* p = static_cast<volatile char*>(alloca(static_cast<std::size_t>(recursionLimit) >> 6));
             p[0] = 1;
             return static_cast<int>(p[0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        std::vector<std::string> steady;
        spawn("STEADY", [&] {
            char mine[256];
            std::memset(mine, 0x5A, sizeof mine);
            sched.yield();
            steady.push_back(std::string(mine, sizeof mine) == std::string(sizeof mine, 0x5A) ? "intact"
                                                                                              : "hit");
            return 0;
        });
        spawn("DEEP", c.body);
        EXPECT_FALSE(sched.runUntilIdle());
        EXPECT_EQ(reports, std::vector<std::string>{"Application Error|DEEP caused a Stack Fault."});
        EXPECT_EQ(steady, std::vector<std::string>{"intact"});
    }
}

// Memory no task may touch: a page mapped without access, so the fault is certain.
class NoAccessPage {
  public:
    static constexpr std::size_t kBytes = 4096;
    explicit NoAccessPage(std::uintptr_t at = 0) {
        int fixed = at ? MAP_FIXED_NOREPLACE : 0;
        void* p =
            mmap(reinterpret_cast<void*>(at), kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | fixed, -1, 0);
        base_ = p == MAP_FAILED || (at && p != reinterpret_cast<void*>(at)) ? nullptr : p;
    }
    ~NoAccessPage() {
        if (base_) munmap(base_, kBytes);
    }
    NoAccessPage(const NoAccessPage&) = delete;
    NoAccessPage& operator=(const NoAccessPage&) = delete;
    void* base() const { return base_; }

  private:
    void* base_ = nullptr;
};

#if defined(__x86_64__)
// The processor's own divide error: in the sanitizer build a division by zero in C++ is caught by the
// sanitizer's check before the processor ever sees it.
[[gnu::noinline]] int divideByZero() {
    int quotient = 1, remainder = 0;
    const int divisor = 0;
    asm volatile("idivl %2" : "+a"(quotient), "+d"(remainder) : "r"(divisor));
    return quotient;
}
#endif

// A bad host pointer, a divide by zero or an invalid instruction ends its task with the Application
// Error box, as a bad far pointer does: what it owned is freed, the other tasks go on and new ones start
// as usual.
TEST_F(SchedulerTest, HostFaultEndsOnlyThatTask) {
    // Where a far pointer of selector 0047 points once it is cast to a host pointer.
    NoAccessPage low(0x00470000);
    NoAccessPage anywhere;
    if (!low.base() || !anywhere.base()) GTEST_SKIP() << "no page to fault on";
    char high[48];
    std::snprintf(high, sizeof high, "%#llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(anywhere.base()) + 8));
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::string says;
        TaskFault kind;
    } cases[] = {
        {"a SEGPTR used as a host pointer",
         [] {
             LPARAM lParam = MAKELONG(0x0004, 0x0047); // as WM_GETMINMAXINFO gets it
             reinterpret_cast<volatile POINT*>(static_cast<std::uintptr_t>(lParam))[3].x = 200;
         },
         "FAULTY caused a General Protection Fault writing at 0047:0010.", TaskFault::HostMemory},
        {"a read of memory that is gone", [&] { (void)*(static_cast<volatile char*>(anywhere.base()) + 8); },
         std::string("FAULTY caused a General Protection Fault reading at host address ") + high + ".",
         TaskFault::HostMemory},
#if defined(__x86_64__)
        {"an integer divide by zero", [] { divideByZero(); }, "FAULTY caused a Divide by Zero.",
         TaskFault::DivideByZero},
        {"an invalid instruction", [] { asm volatile("ud2"); }, "FAULTY caused an Invalid Instruction.",
         TaskFault::InvalidInstruction},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        log.clear();
        RecordedEnds ended(sched);
        spawn("FAULTY", [&] {
            EXPECT_NE(GlobalAlloc(0, 16), 0);
            sched.yield();
            c.fault();
            log.push_back("never");
            return 0;
        });
        spawnSteady(2);
        EXPECT_FALSE(sched.runUntilIdle());
        EXPECT_EQ(log, (std::vector<std::string>{"steady 0", "steady 1"}));
        EXPECT_EQ(reports, std::vector<std::string>{"Application Error|" + c.says});
        EXPECT_EQ(ended.ends, (std::vector<TaskEnd>{TaskEnd::Faulted, TaskEnd::Returned}));
        EXPECT_EQ(ended.faults, (std::vector<TaskFault>{c.kind, TaskFault::None}));
        EXPECT_EQ(kernel.globalHeap().blockCount(), 0);
    }
    spawn("AFTER", [&] {
        log.push_back(GlobalAlloc(0, 8) ? "allocated" : "no memory");
        return 0;
    });
    sched.runUntilIdle();
    EXPECT_EQ(log.back(), "allocated");
}

// A task that never yields is ended with the box for a program that stopped responding; a task that
// keeps yielding is left alone however long it runs in all, and so are the others.
TEST_F(SchedulerTest, WatchdogEndsATaskThatNeverYields) {
    TaskWatchdog::setLimit(std::chrono::milliseconds(100));
    struct Case {
        const char* what;
        std::function<int()> body;
    } cases[] = {
        {"a loop of its own",
         [] {
             volatile unsigned n = 0;
             for (;;)
                 n = n + 1;
             return 0;
         }},
        // Mostly inside the C library, where the watchdog waits for it to come out.
        {"a loop in the C library",
         [] {
             static char block[256 * 1024];
             volatile int n = 0;
             for (;;) {
                 std::memset(block, n, sizeof block);
                 n = n + 1;
             }
             return 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        log.clear();
        RecordedEnds ended(sched);
        spawn("HUNG", c.body);
        spawn("BUSY", [&] {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < until)
                sched.yield();
            log.push_back("busy done");
            return 0;
        });
        // The processor time the tasks took, which a loaded host does not stretch as it does the wall's.
        auto used = [] {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
        };
        auto started = used();
        while (sched.runUntilIdle()) {
        }
        EXPECT_LT(used() - started, std::chrono::seconds(2));
        EXPECT_EQ(log, std::vector<std::string>{"busy done"});
        EXPECT_EQ(reports,
                  std::vector<std::string>{"HUNG|This Windows application has stopped responding to the "
                                           "system.\n\nHUNG has been closed; any information it had "
                                           "not saved is lost."});
        EXPECT_EQ(ended.ends, (std::vector<TaskEnd>{TaskEnd::NotResponding, TaskEnd::Returned}));
        EXPECT_EQ(ended.faults, (std::vector<TaskFault>{TaskFault::None, TaskFault::None}));
    }
}

using SchedulerDeathTest = SchedulerTest;

// An overflow while the overflowed task is being ended cannot be rescued: the session ends, saying so.
TEST_F(SchedulerDeathTest, OverflowWhileEndingAnOverflowEndsTheSession) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            sched.addExitHandler([](Task&) { recurse(0); });
            sched.createTask(TaskSpec{"DEEP"}, [] { return recurse(0); });
            sched.runUntilIdle();
        },
        ::testing::ExitedWithCode(70), "overflowed its stack; the session ends");
}

#if defined(__x86_64__)
// Outside every task the runtime itself is at fault: the fault goes on to the handler that was there
// before (the sanitizer's, which reports it, or the default) and ends the process, rather than being
// swallowed.
TEST_F(SchedulerDeathTest, ADivideOrInvalidInstructionOfTheHostIsNotRescued) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    sched.createTask(TaskSpec{"IDLE"}, [&] {
        sched.sleep();
        return 0;
    });
    sched.runUntilIdle();
    struct Case {
        const char* what;
        void (*fault)();
        const char* says;
    } cases[] = {
#if WIN16_ADDRESS_SANITIZER
        {"a divide by zero", [] { divideByZero(); }, "AddressSanitizer: FPE"},
#else
        {"a divide by zero", [] { divideByZero(); }, ""},
#endif
        {"an invalid instruction", [] { asm volatile("ud2"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.fault(), c.says);
    }
}
#endif

} // namespace
