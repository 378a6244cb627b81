#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "modules/tmlib.h"
#include "windows.h"

using win16::kernel::Kernel;
using win16::kernel::TaskSpec;

namespace {
std::vector<std::string> events;
}

extern "C" WIN16_VISIBLE void tasks_test_event(const char* text) {
    events.emplace_back(text);
}

namespace {

using Events = std::vector<std::string>;

class ModuleTest : public ::testing::Test {
  protected:
    std::vector<std::string> unloaded; // outlives the kernel, whose shutdown still unloads
    Kernel kernel;
    std::vector<std::string> reports;

    ModuleTest() {
        events.clear();
        kernel.modules().loader().setSearchPath({TEST_MODULE_DIR});
        kernel.scheduler().setReporter([this](const char* caption, const char* text) {
            reports.push_back(std::string(caption) + "|" + text);
        });
    }
};

TEST_F(ModuleTest, ProgramRunsWithItsImportsAndResourcesAndUnloadsThemAtTheEnd) {
    HINSTANCE instance = WinExec("TMPROG hello world", 5);
    ASSERT_GE(instance, 32);
    // Libraries start before any code of the program runs.
    EXPECT_EQ(events, Events{"TMLIB LIBMAIN 1"});
    EXPECT_NE(GetModuleHandle("tmprog.exe"), 0);
    EXPECT_NE(GetModuleHandle("TMLIB"), 0);
    kernel.scheduler().runUntilIdle();
    Events expected = {"TMLIB LIBMAIN 1",
                       "TMPROG 'hello world' show=5 prev=0 add=5 'hello from TMPROG' task=1", "TMLIB WEP 0"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(GetModuleHandle("TMPROG"), 0);
    EXPECT_EQ(GetModuleHandle("TMLIB"), 0);
    EXPECT_EQ(kernel.modules().instance(instance), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ModuleTest, LibraryStartsOnceAndEndsAtTheLastFree) {
    kernel.modules().addUnloadHandler([&](const win16::kernel::Module& m, HINSTANCE instance) {
        unloaded.push_back(m.name + (instance ? " instance" : ""));
    });
    HINSTANCE first = LoadLibrary("tmlib.dll");
    ASSERT_GE(first, 32);
    EXPECT_EQ(LoadLibrary("C:\\SOMEWHERE\\TMLIB.DLL"), first);
    EXPECT_EQ(GetModuleUsage(first), 2);
    EXPECT_EQ(events, Events{"TMLIB LIBMAIN 1"});

    auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(first, "tmadd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    auto secret = reinterpret_cast<int (*)()>(GetProcAddress(GetModuleHandle("TMLIB"), "TMSECRET"));
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret(), 42);
    EXPECT_NE(GetProcAddress(first, "WEP"), nullptr);
    EXPECT_EQ(GetProcAddress(first, "TMABSENT"), nullptr);
    EXPECT_EQ(GetProcAddress(first, MAKEINTRESOURCE(1)), nullptr);
    char name[16];
    EXPECT_EQ(GetModuleFileName(first, name, sizeof name), 12);
    EXPECT_STREQ(name, "C:\\TMLIB.DLL");
    EXPECT_EQ(GetModuleFileName(first, name, 5), 4);
    EXPECT_STREQ(name, "C:\\T");

    // A program that imports it adds a use, and its end takes it away again.
    ASSERT_GE(WinExec("TMPROG", 1), 32);
    kernel.scheduler().runUntilIdle();
    FreeLibrary(first);
    EXPECT_EQ(events.back(), "TMPROG '' show=1 prev=0 add=5 'hello from TMPROG' task=1");
    EXPECT_EQ(unloaded, (std::vector<std::string>{"TMPROG instance", "TMPROG"}));
    FreeLibrary(first);
    EXPECT_EQ(events.back(), "TMLIB WEP 0");
    EXPECT_EQ(unloaded.back(), "TMLIB instance");
    EXPECT_EQ(GetModuleHandle("TMLIB"), 0);
    EXPECT_EQ(GetProcAddress(first, "TMADD"), nullptr);
    FreeLibrary(first); // already gone: nothing happens

    // Loaded again, it starts again.
    EXPECT_GE(LoadLibrary("TMLIB"), 32);
    EXPECT_EQ(events.back(), "TMLIB LIBMAIN 1");
}

struct Refusal {
    const char* what;
    bool program; // WinExec, else LoadLibrary
    const char* name;
    HINSTANCE code;
    const char* report; // nullptr: no box
    Events events;
};

class RefusalTest : public ModuleTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, NothingRunsAndTheBoxNamesWhatIsMissing) {
    const Refusal& r = GetParam();
    HINSTANCE result = r.program ? WinExec(r.name, 1) : LoadLibrary(r.name);
    EXPECT_EQ(result, r.code);
    kernel.scheduler().runUntilIdle();
    EXPECT_EQ(events, r.events);
    if (r.report) {
        EXPECT_EQ(reports, std::vector<std::string>{r.report});
    } else {
        EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(kernel.scheduler().taskCount(), 0u);
    EXPECT_EQ(GetModuleHandle("TMLIB"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, RefusalTest,
    ::testing::Values(
        Refusal{"missing module",
                true,
                "TMMISS",
                2,
                "Error|Cannot start TMMISS: the module TMNONE is missing.",
                {}},
        Refusal{"missing export",
                true,
                "TMNOEXP",
                14,
                "Error|Cannot start TMNOEXP: TMLIB has no export TMABSENT.",
                {"TMLIB LIBMAIN 1", "TMLIB WEP 0"}},
        Refusal{"no such program", true, "  NOSUCH args", 2, "Error|Cannot find the module NOSUCH.", {}},
        Refusal{
            "library as program", true, "TMLIB", 11, "Error|Cannot start TMLIB: TMLIB is not a program.", {}},
        Refusal{"empty command line", true, "   ", 2, nullptr, {}},
        Refusal{"failing LIBMAIN", false, "TMFAIL", 20, nullptr, {"TMFAIL LIBMAIN"}},
        Refusal{"faulting LIBMAIN",
                false,
                "TMGPF",
                20,
                "Application Error|TMGPF caused a General Protection Fault in LIBMAIN.",
                {"TMGPF LIBMAIN"}},
        Refusal{"program as library", false, "TMPROG", 11, nullptr, {}},
        Refusal{"no such library", false, "NOSUCH.DLL", 2, nullptr, {}},
        Refusal{"not a module name", false, "TM LIB!", 2, nullptr, {}},
        Refusal{"a number", false, MAKEINTRESOURCE(7), 2, nullptr, {}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A library whose LIBMAIN fails may have registered something already (a hook): the upper layers are
// told before it goes.
TEST_F(ModuleTest, FailedLibraryStartStillTellsTheUpperLayers) {
    kernel.modules().addUnloadHandler([&](const win16::kernel::Module& m, HINSTANCE instance) {
        unloaded.push_back(m.name + (instance ? " instance" : ""));
    });
    EXPECT_EQ(LoadLibrary("TMFAIL"), 20);
    EXPECT_EQ(unloaded, std::vector<std::string>{"TMFAIL instance"});
}

TEST_F(ModuleTest, FaultingProgramIsEndedAndReleasesItsLibraries) {
    bool otherRan = false;
    ASSERT_GE(WinExec("TMPROG fault", 1), 32);
    kernel.scheduler().createTask(TaskSpec{"OTHER"}, [&] {
        Yield();
        otherRan = true;
        return 0;
    });
    kernel.scheduler().runUntilIdle();
    EXPECT_TRUE(otherRan);
    EXPECT_EQ(reports,
              std::vector<std::string>{
                  "Application Error|TMPROG caused a General Protection Fault writing 1 byte at FFF7:0000."});
    EXPECT_EQ(events.back(), "TMLIB WEP 0");
    EXPECT_EQ(GetModuleHandle("TMPROG"), 0);
}

TEST_F(ModuleTest, SecondInstanceSeesTheFirstAndTerminatedInstancesLetGo) {
    HINSTANCE one = WinExec("TMPROG wait", 1);
    HINSTANCE two = WinExec("TMPROG wait", 1);
    ASSERT_GE(one, 32);
    ASSERT_GE(two, 32);
    EXPECT_NE(one, two);
    HTASK first = kernel.modules().instance(one)->task;
    HTASK second = kernel.modules().instance(two)->task;
    EXPECT_EQ(GetModuleUsage(one), 2);
    EXPECT_TRUE(IsTask(first));
    EXPECT_EQ(GetNumTasks(), 2);
    kernel.scheduler().createTask(TaskSpec{"KILLER"}, [&] {
        EXPECT_TRUE(kernel.scheduler().terminate(first));
        EXPECT_EQ(GetModuleHandle("TMLIB") != 0, true); // the second instance still holds it
        EXPECT_TRUE(kernel.scheduler().terminate(second));
        return 0;
    });
    kernel.scheduler().runUntilIdle();
    Events expected = {"TMLIB LIBMAIN 1", "TMPROG 'wait' show=1 prev=0 add=5 'hello from TMPROG' task=1",
                       "TMPROG 'wait' show=1 prev=1 add=5 'hello from TMPROG' task=1", "TMLIB WEP 0"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(kernel.scheduler().taskCount(), 0u);
}

// Every instance of a program has data of its own, as does every new load of a module after its last
// use; a library's data is one for all its users while it stays loaded.
TEST_F(ModuleTest, EachInstanceAndEachNewLoadStartsWithItsOwnData) {
    HINSTANCE one = WinExec("TMPROG count wait", 1);
    HINSTANCE two = WinExec("TMPROG count wait", 1);
    ASSERT_GE(one, 32);
    ASSERT_GE(two, 32);
    kernel.scheduler().runUntilIdle();
    EXPECT_EQ(std::count(events.begin(), events.end(), "TMPROG count 1"), 2);
    // The second instance runs code of its own, so its exports are its own too.
    EXPECT_NE(GetProcAddress(one, "WINMAIN"), GetProcAddress(two, "WINMAIN"));
    HINSTANCE library = LoadLibrary("TMLIB");
    auto calls = reinterpret_cast<int (*)()>(GetProcAddress(library, "TMCALLS"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls(), 2) << "both instances called the one library";
    EXPECT_EQ(GetModuleUsage(library), 2);
    FreeLibrary(library);
    HTASK first = kernel.modules().instance(one)->task;
    HTASK second = kernel.modules().instance(two)->task;
    kernel.scheduler().createTask(TaskSpec{"KILLER"}, [&] {
        kernel.scheduler().terminate(first);
        kernel.scheduler().terminate(second);
        return 0;
    });
    kernel.scheduler().runUntilIdle();
    ASSERT_EQ(GetModuleHandle("TMPROG"), 0);
    ASSERT_EQ(GetModuleHandle("TMLIB"), 0);

    events.clear();
    ASSERT_GE(WinExec("TMPROG count", 1), 32);
    kernel.scheduler().runUntilIdle();
    EXPECT_EQ(std::count(events.begin(), events.end(), "TMPROG count 1"), 1) << "started afresh";
    library = LoadLibrary("TMLIB");
    calls = reinterpret_cast<int (*)()>(GetProcAddress(library, "TMCALLS"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls(), 0) << "loaded afresh";
    FreeLibrary(library);
    EXPECT_TRUE(reports.empty());
}

// Windows 3.1's ownership: a plain block goes with the task that made it, a GMEM_DDESHARE block with the
// module whose code made it (the library's outliving the task that called it); any task reads and
// frees any block. Local atoms live in the table of the code's own instance.
TEST_F(ModuleTest, SharedBlocksBelongToTheModuleWhoseCodeMadeThem) {
    HINSTANCE library = LoadLibrary("TMLIB");
    ASSERT_GE(library, 32);
    HINSTANCE waiting = WinExec("TMPROG wait", 1); // keeps TMPROG's module in use
    HINSTANCE sharer = WinExec("TMPROG share", 1); // runs in a copy of its own
    ASSERT_GE(sharer, 32);
    kernel.scheduler().runUntilIdle();
    unsigned own = 0, libraryShared = 0, libraryPlain = 0, atom = 0, libraryAtomSeen = 1;
    for (const std::string& e : events)
        std::sscanf(e.c_str(), "TMPROG share %u %u %u %u %u", &own, &libraryShared, &libraryPlain, &atom,
                    &libraryAtomSeen);
    ASSERT_NE(own, 0u);
    EXPECT_GE(atom, MAXINTATOM);
    EXPECT_EQ(libraryAtomSeen, 0u) << "the library's atom is in the library's table";
    const HMODULE program = GetModuleHandle("TMPROG");
    EXPECT_EQ(kernel.globalHeap().sharingModule(own), program);
    EXPECT_EQ(kernel.globalHeap().sharingModule(libraryShared), GetModuleHandle("TMLIB"));

    // The sharing task has ended: its plain block went with it, the shared ones stay.
    EXPECT_EQ(GlobalSize(libraryPlain), 0u);
    EXPECT_EQ(GlobalSize(own), 32u);
    EXPECT_EQ(GlobalSize(libraryShared), 32u);
    EXPECT_FALSE(kernel.atoms().hasLocal(sharer)) << "its atoms went with its instance";

    // Another task reads the program's block and frees the library's.
    std::string read;
    HGLOBAL freed = 1;
    kernel.scheduler().createTask(TaskSpec{"READER"}, [&] {
        char text[32] = "";
        win16::FarReadText(GlobalLock(static_cast<HGLOBAL>(own)).value(), text, sizeof text - 1);
        read = text;
        GlobalUnlock(static_cast<HGLOBAL>(own));
        freed = GlobalFree(static_cast<HGLOBAL>(libraryShared));
        return 0;
    });
    kernel.scheduler().runUntilIdle();
    EXPECT_EQ(read, "from TMPROG");
    EXPECT_EQ(freed, 0);

    // The program's block goes when its module does: with the last instance.
    HTASK last = kernel.modules().instance(waiting)->task;
    kernel.scheduler().createTask(TaskSpec{"KILLER"},
                                  [&] { return kernel.scheduler().terminate(last) ? 0 : 1; });
    kernel.scheduler().runUntilIdle();
    EXPECT_EQ(GetModuleHandle("TMPROG"), 0);
    EXPECT_EQ(GlobalSize(own), 0u);

    // A library's shared block goes when the library is unloaded.
    auto share = reinterpret_cast<HGLOBAL (*)(UINT, LPCSTR)>(GetProcAddress(library, "TMSHARE"));
    ASSERT_NE(share, nullptr);
    HGLOBAL kept = share(GMEM_DDESHARE, "kept");
    HGLOBAL madeShared = share(GMEM_MODIFY, "made shared");
    EXPECT_EQ(kernel.globalHeap().sharingModule(madeShared), GetModuleHandle("TMLIB"));
    EXPECT_EQ(GlobalSize(kept), 32u);
    FreeLibrary(library);
    EXPECT_EQ(GlobalSize(kept), 0u);
    EXPECT_EQ(GlobalSize(madeShared), 0u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ModuleTest, BadHandlesAnswerZero) {
    char name[16] = "untouched";
    for (HINSTANCE bad : {HINSTANCE(0), HINSTANCE(0x1234), HINSTANCE(0xFFFF), HINSTANCE(2)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GetModuleFileName(bad, name, sizeof name), 0);
        EXPECT_STREQ(name, "");
        EXPECT_EQ(GetProcAddress(bad, "TMADD"), nullptr);
        EXPECT_EQ(GetModuleUsage(bad), 0);
        EXPECT_FALSE(IsTask(bad));
        FreeLibrary(bad);
    }
    EXPECT_EQ(GetModuleHandle(nullptr), 0);
    EXPECT_EQ(GetModuleHandle(""), 0);
    EXPECT_EQ(GetModuleFileName(0x1234, nullptr, 16), 0);
    EXPECT_EQ(GetCurrentTask(), 0);
}

TEST(ModulePathTest, ComesFromTheEnvironment) {
    struct Case {
        const char* value; // nullptr: unset
        std::vector<std::string> path;
    };
    const Case cases[] = {
        {nullptr, {"."}}, {"", {"."}}, {"/a/modules", {"/a/modules"}}, {"one::two:", {"one", "two"}},
        {":::", {"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) {
            setenv("WIN16_MODULE_PATH", c.value, 1);
        } else {
            unsetenv("WIN16_MODULE_PATH");
        }
        win16::kernel::ModuleLoader loader;
        std::vector<std::string> path;
        for (const auto& dir : loader.searchPath())
            path.push_back(dir.string());
        EXPECT_EQ(path, c.path);
    }
}

// A library's header also compiles into code that is no module (a test): its imports are simply never
// filled in.
TEST(ModuleHeaderTest, LibraryHeaderLinksOutsideModules) {
    EXPECT_EQ(TMADD, nullptr);
}

TEST(ModuleShutdownTest, LibrariesLeftLoadedGetWepAtSystemExit) {
    events.clear();
    {
        Kernel kernel;
        kernel.modules().loader().setSearchPath({TEST_MODULE_DIR});
        ASSERT_GE(LoadLibrary("TMLIB"), 32);
        ASSERT_GE(WinExec("TMPROG wait", 1), 32); // never runs: ended at shutdown
    }
    EXPECT_EQ(events, (Events{"TMLIB LIBMAIN 1", "TMLIB WEP 1"}));
}

} // namespace
