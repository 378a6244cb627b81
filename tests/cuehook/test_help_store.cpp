// CUEHOOK's registration store, driven by the setters in real tasks of a headless system and read back
// in far memory: records, the list's order, the pool's blocks and what the lookups find.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "help_store.h"
#include "session/system.h"

using win16::session::System;
using win16::session::SystemConfig;

namespace {

struct Node {
    DWORD context;
    HWND window;
    BYTE kind;
    WORD item;
    bool operator==(const Node&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Node& n) {
    return out << "{" << n.context << ", " << n.window << ", kind " << int(n.kind) << ", item " << n.item
               << "}";
}

constexpr Node kHead{0, 0, KIND_MENUITEM, 0};

class HelpStore : public ::testing::Test {
  protected:
    HelpStore() : drive(MakeDrive()), system(Config(drive)) {}
    ~HelpStore() override {
        ReleaseHelpStore();
        std::filesystem::remove_all(drive);
    }

    static std::filesystem::path MakeDrive() {
        auto dir = std::filesystem::temp_directory_path() / ("cuehook-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "HELP");
        std::ofstream(dir / "HELP" / "DEMO.HLP") << "help";
        std::ofstream(dir / "OTHER.HLP") << "help";
        return dir;
    }
    static SystemConfig Config(const std::filesystem::path& dir) {
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    // Runs body as a task of its own, to its end.
    void InTask(std::function<void()> body) {
        system.kernel().scheduler().createTask(win16::kernel::TaskSpec{"STORE"}, [body] {
            body();
            return 0;
        });
        system.settle();
    }

    static HWND MakeWindow() { return CreateWindow("STATIC", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0L); }

    static std::vector<Node> List(LPTASKHELPRECORD lpRecord) {
        std::vector<Node> out;
        for (LPHELPNODE lp = HeadOf(lpRecord); lp; lp = LPHELPNODE(lp.read().next)) {
            HelpNode n = lp.read();
            out.push_back({n.context, n.window, n.kind, n.menuItem});
        }
        return out;
    }
    static LPPOOLBLOCK PoolOf(LPTASKHELPRECORD lpRecord) {
        return LPPOOLBLOCK(FARFIELD(lpRecord, TaskHelpRecord, pool).read());
    }
    static std::vector<LPPOOLBLOCK> Blocks(LPPOOLBLOCK lpPool) {
        std::vector<LPPOOLBLOCK> out;
        for (LPPOOLBLOCK lp = lpPool; lp; lp = LPPOOLBLOCK(FARFIELD(lp, PoolBlock, next).read()))
            out.push_back(lp);
        return out;
    }
    static WORD Used(LPPOOLBLOCK lpBlock) { return FARFIELD(lpBlock, PoolBlock, used).read(); }
    static bool Freed(FarPtr<void> lp) { return GlobalHandle(lp.selector()) == 0; }
    // Every node behind the head lies in a block of the record's pool, inside what it has handed out.
    static bool NodesInPool(LPTASKHELPRECORD lpRecord) {
        std::vector<LPPOOLBLOCK> blocks = Blocks(PoolOf(lpRecord));
        for (LPHELPNODE lp = LPHELPNODE(HeadOf(lpRecord).read().next); lp; lp = LPHELPNODE(lp.read().next)) {
            bool inside = false;
            for (LPPOOLBLOCK b : blocks)
                inside |= lp.selector() == b.selector() && lp.offset() % sizeof(HelpNode) == 0 &&
                          lp.offset() + sizeof(HelpNode) <= Used(b);
            if (!inside) return false;
        }
        return true;
    }
    static std::string Path(LPTASKHELPRECORD lpRecord) {
        char text[HELP_PATH_SIZE + 1];
        win16::FarReadText(HelpPathOf(lpRecord).value(), text, HELP_PATH_SIZE);
        return text;
    }

    std::filesystem::path drive;
    System system;
};

TEST_F(HelpStore, HelpFileMakesOneRecordWithThePathResolvedAtTheCall) {
    HTASK task = 0;
    InTask([&] {
        task = GetCurrentTask();
        // Nothing registered yet: every registration is ignored.
        EXPECT_EQ(SETWINDOWHELP(1, 5), 0u);
        EXPECT_EQ(SETDEFAULTHELP(5), 0u);
        EXPECT_EQ(SETHELPFILE("MISSING.HLP"), 1);
        EXPECT_EQ(TaskCount, 0);
        EXPECT_EQ(SETMENUHELP(1, 2, 5), 0u);

        EXPECT_EQ(SETHELPFILE("help\\demo.hlp"), 0);
        // The same name from elsewhere would be another file; the record keeps the one of the call.
        EXPECT_TRUE(win16::SetCurrentDirectory("C:\\HELP"));
        EXPECT_EQ(SETDEFAULTHELP(7), 7u);
    });
    ASSERT_EQ(TaskCount, 1);
    LPTASKHELPRECORD lpRecord = TaskHelpTable[0];
    EXPECT_EQ(FARFIELD(lpRecord, TaskHelpRecord, task).read(), task);
    EXPECT_EQ(Path(lpRecord), "C:\\HELP\\DEMO.HLP");
    EXPECT_EQ(FARFIELD(lpRecord, TaskHelpRecord, defaultContext).read(), 7u);
    EXPECT_EQ(List(lpRecord), std::vector<Node>{kHead});
    EXPECT_EQ(Used(PoolOf(lpRecord)), 0);
    // Shared and locked for good.
    EXPECT_NE(GlobalFlags(LOWORD(GlobalHandle(lpRecord.selector()))) & GMEM_DDESHARE, 0);
    // The record outlives its task, and a task that is no longer there finds none.
    EXPECT_FALSE(IsTask(task));
    EXPECT_EQ(FindTaskRecord(), LPTASKHELPRECORD());
}

enum Setter { WINDOW, MENU, MOUSE };
struct Step {
    Setter setter;
    HWND hwnd;
    WORD item; // MENU only
    DWORD context;
};
struct RegistrationCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<Node> list; // the head first
};

class Registrations : public HelpStore, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(Registrations, UpdateTheFirstMatchOrAppend) {
    const RegistrationCase& c = GetParam();
    InTask([&] {
        ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0);
        for (const Step& s : c.steps) {
            DWORD result = s.setter == WINDOW ? SETWINDOWHELP(s.hwnd, s.context)
                           : s.setter == MENU ? SETMENUHELP(s.hwnd, s.item, s.context)
                                              : SETMOUSEHELP(s.hwnd, s.context);
            EXPECT_EQ(result, 1u);
        }
    });
    EXPECT_EQ(List(TaskHelpTable[0]), c.list) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Setters, Registrations,
    ::testing::Values(
        RegistrationCase{"same window and kind: the context is updated",
                         {{WINDOW, 10, 0, 1}, {WINDOW, 10, 0, 2}},
                         {kHead, {2, 10, KIND_WINDOW, 0}}},
        RegistrationCase{"same window, another kind: a second node",
                         {{WINDOW, 10, 0, 1}, {MOUSE, 10, 0, 2}},
                         {kHead, {1, 10, KIND_WINDOW, 0}, {2, 10, KIND_MOUSEAREA, 0}}},
        RegistrationCase{"same item of the same window updates; of another window appends",
                         {{MENU, 10, 5, 1}, {MENU, 10, 5, 2}, {MENU, 11, 5, 3}},
                         {kHead, {2, 10, KIND_MENUITEM, 5}, {3, 11, KIND_MENUITEM, 5}}},
        RegistrationCase{"item 0 of window 0 is the head", {{MENU, 0, 0, 4}}, {{4, 0, KIND_MENUITEM, 0}}},
        RegistrationCase{"item 0 updates the window's first menu registration whatever its item",
                         {{MENU, 10, 5, 1}, {MENU, 10, 6, 2}, {MENU, 10, 0, 3}},
                         {kHead, {3, 10, KIND_MENUITEM, 5}, {2, 10, KIND_MENUITEM, 6}}},
        RegistrationCase{"item 0 appends for a window without a menu registration",
                         {{WINDOW, 10, 0, 1}, {MENU, 10, 0, 2}},
                         {kHead, {1, 10, KIND_WINDOW, 0}, {2, 10, KIND_MENUITEM, 0}}},
        RegistrationCase{"an item is matched by item, not by kind",
                         {{WINDOW, 10, 0, 1}, {MENU, 10, 5, 2}, {WINDOW, 10, 0, 3}},
                         {kHead, {3, 10, KIND_WINDOW, 0}, {2, 10, KIND_MENUITEM, 5}}},
        RegistrationCase{"window help for window 0 is not the head's",
                         {{WINDOW, 0, 0, 1}},
                         {kHead, {1, 0, KIND_WINDOW, 0}}}),
    win16::testing::NamedBy(&RegistrationCase::what));

TEST_F(HelpStore, LookupsTakeTheFirstNodeOfTheirKindWithTheHeadFirst) {
    InTask([&] {
        ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0);
        SETMENUHELP(10, 5, 1);
        SETWINDOWHELP(10, 2);
        SETMOUSEHELP(10, 3);
        SETMENUHELP(11, 0, 0xFFFFFFFFul); // reads as none
    });
    LPTASKHELPRECORD lpRecord = TaskHelpTable[0];
    EXPECT_EQ(FindMenuHelp(lpRecord, 0, 0), 0u); // the head
    EXPECT_EQ(FindMenuHelp(lpRecord, 10, 5), 1u);
    EXPECT_EQ(FindMenuHelp(lpRecord, 10, 6), NO_HELP);
    EXPECT_EQ(FindWindowHelp(lpRecord, 10, KIND_WINDOW), 2u);
    EXPECT_EQ(FindWindowHelp(lpRecord, 10, KIND_MOUSEAREA), 3u);
    EXPECT_EQ(FindWindowHelp(lpRecord, 10, KIND_MENUITEM), NO_HELP); // its menu node has an item
    EXPECT_EQ(FindWindowHelp(lpRecord, 12, KIND_WINDOW), NO_HELP);
    EXPECT_EQ(FindMenuHelp(lpRecord, 11, 0), NO_HELP);
}

TEST_F(HelpStore, The1001stNodePassedCompactsBeforeTheAppendKeepingOrder) {
    LPPOOLBLOCK lpFirstPool;
    HWND live = 0, gone = 0;
    std::vector<Node> expected;
    InTask([&] {
        ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0);
        lpFirstPool = PoolOf(TaskHelpTable[0]);
        live = MakeWindow();
        gone = MakeWindow();
        DestroyWindow(gone);
        SETMENUHELP(0, 0, 99); // the head's own context
        expected.push_back({99, 0, KIND_MENUITEM, 0});
        // Head and 1000 registrations: 1001 nodes, and no compaction on the way.
        for (WORD item = 1; item <= COMPACT_THRESHOLD; item++) {
            HWND hwnd = item % 4 == 0 ? gone : live;
            EXPECT_EQ(SETMENUHELP(hwnd, item, item), 1u);
            if (hwnd == live) expected.push_back({item, live, KIND_MENUITEM, item});
        }
        LPTASKHELPRECORD lpRecord = TaskHelpTable[0];
        EXPECT_EQ(List(lpRecord).size(), 1001u);
        EXPECT_EQ(PoolOf(lpRecord), lpFirstPool);
        // An update stops at its match: nothing is compacted.
        EXPECT_EQ(SETMENUHELP(live, 999, 999), 1u);
        EXPECT_EQ(PoolOf(lpRecord), lpFirstPool);

        EXPECT_EQ(SETWINDOWHELP(live, 5000), 1u);
        expected.push_back({5000, live, KIND_WINDOW, 0});
    });
    LPTASKHELPRECORD lpRecord = TaskHelpTable[0];
    EXPECT_EQ(List(lpRecord), expected);
    EXPECT_NE(PoolOf(lpRecord), lpFirstPool);
    EXPECT_TRUE(Freed(lpFirstPool));
    EXPECT_TRUE(NodesInPool(lpRecord));
}

TEST_F(HelpStore, ANodeThatWouldFillABlockExactlyGoesIntoANewBlock) {
    InTask([&] { ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0); });
    LPPOOLBLOCK lpPool = PoolOf(TaskHelpTable[0]);
    constexpr WORD kFits = POOL_STORAGE / sizeof(HelpNode) - 1; // 1023 of 1024
    for (WORD i = 0; i < kFits; i++)
        ASSERT_EQ(PoolAlloc(lpPool), LPHELPNODE(lpPool.addBytes(i * sizeof(HelpNode)).value()));
    EXPECT_EQ(Used(lpPool), kFits * sizeof(HelpNode));
    EXPECT_EQ(Blocks(lpPool).size(), 1u);

    LPHELPNODE lpNode = PoolAlloc(lpPool);
    std::vector<LPPOOLBLOCK> blocks = Blocks(lpPool);
    ASSERT_EQ(blocks.size(), 2u);
    LPPOOLBLOCK lpSecond = blocks[1];
    EXPECT_EQ(lpNode, LPHELPNODE(lpSecond.value()));
    EXPECT_EQ(Used(lpPool), kFits * sizeof(HelpNode));
    EXPECT_EQ(Used(lpSecond), sizeof(HelpNode));
    EXPECT_EQ(LPPOOLBLOCK(FARFIELD(lpPool, PoolBlock, current).read()), lpSecond);
    EXPECT_EQ(LPPOOLBLOCK(FARFIELD(lpSecond, PoolBlock, first).read()), lpPool);
    EXPECT_EQ(LPPOOLBLOCK(FARFIELD(lpSecond, PoolBlock, current).read()), LPPOOLBLOCK());
    // Nodes now come from the second block.
    EXPECT_EQ(PoolAlloc(lpPool), LPHELPNODE(lpSecond.addBytes(sizeof(HelpNode)).value()));
}

TEST_F(HelpStore, FailedAllocationsRefuseAndKeepEverythingAsItWas) {
    auto& heap = system.kernel().globalHeap();
    WORD blocks = heap.blockCount();
    InTask([&] {
        // The record, then the pool's first block.
        for (unsigned nth : {1u, 2u}) {
            heap.failNthAllocation(nth);
            EXPECT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 1) << nth;
            heap.failNthAllocation(0);
            EXPECT_EQ(TaskCount, 0) << nth;
        }
    });
    EXPECT_EQ(heap.blockCount(), blocks);

    HWND hwnd = 0;
    InTask([&] {
        ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0);
        // Fill the first block so that the next node needs a new one, which cannot be had.
        LPPOOLBLOCK lpPool = PoolOf(TaskHelpTable[0]);
        while (Used(lpPool) + sizeof(HelpNode) < POOL_STORAGE)
            PoolAlloc(lpPool);
        hwnd = MakeWindow();
        heap.failNthAllocation(1);
        EXPECT_EQ(SETWINDOWHELP(hwnd, 5), 0u);
        heap.failNthAllocation(0);
        EXPECT_EQ(Blocks(lpPool).size(), 1u);
        EXPECT_EQ(List(TaskHelpTable[0]), std::vector<Node>{kHead});
        EXPECT_EQ(SETWINDOWHELP(hwnd, 5), 1u);
        EXPECT_EQ(Blocks(lpPool).size(), 2u);
    });
    EXPECT_EQ(List(TaskHelpTable[0]), (std::vector<Node>{kHead, {5, hwnd, KIND_WINDOW, 0}}));
}

TEST_F(HelpStore, ACompactionWithoutANewPoolLeavesTheListInTheOldOne) {
    std::vector<Node> expected{kHead};
    LPPOOLBLOCK lpPool;
    InTask([&] {
        ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0);
        lpPool = PoolOf(TaskHelpTable[0]);
        HWND live = MakeWindow();
        for (WORD item = 1; item <= COMPACT_THRESHOLD; item++) {
            HWND hwnd = item % 2 ? live : 0x7FF0; // no such window
            SETMENUHELP(hwnd, item, item);
            if (hwnd == live) expected.push_back({item, live, KIND_MENUITEM, item});
        }
        system.kernel().globalHeap().failNthAllocation(1);
        EXPECT_EQ(SETMOUSEHELP(live, 7), 1u);
        system.kernel().globalHeap().failNthAllocation(0);
        expected.push_back({7, live, KIND_MOUSEAREA, 0});
    });
    LPTASKHELPRECORD lpRecord = TaskHelpTable[0];
    EXPECT_EQ(PoolOf(lpRecord), lpPool);
    EXPECT_EQ(List(lpRecord), expected); // less the nodes of windows that are gone
    EXPECT_TRUE(NodesInPool(lpRecord));
}

TEST_F(HelpStore, AHelpFileRegisteredAgainReplacesTheRecordUnderTheHandle) {
    HWND hwnd = 0;
    InTask([&] {
        ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0);
        hwnd = MakeWindow();
        SETWINDOWHELP(hwnd, 5);
        SETDEFAULTHELP(7);
        LPTASKHELPRECORD lpOld = FindTaskRecord();
        LPPOOLBLOCK lpOldPool = PoolOf(lpOld);
        // The contexts belonged to the old file and go with it.
        ASSERT_EQ(SETHELPFILE("C:\\OTHER.HLP"), 0);
        EXPECT_TRUE(Freed(lpOld));
        EXPECT_TRUE(Freed(lpOldPool));
        ASSERT_EQ(FindTaskRecord(), TaskHelpTable[0]);
        EXPECT_EQ(Path(TaskHelpTable[0]), "C:\\OTHER.HLP");
        EXPECT_EQ(List(TaskHelpTable[0]), std::vector<Node>{kHead});
        EXPECT_EQ(FARFIELD(TaskHelpTable[0], TaskHelpRecord, defaultContext).read(), 0u);
        // A refused file leaves the registered one in force.
        system.kernel().globalHeap().failNthAllocation(1);
        EXPECT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 1);
        system.kernel().globalHeap().failNthAllocation(0);
        EXPECT_EQ(Path(FindTaskRecord()), "C:\\OTHER.HLP");
    });
    EXPECT_EQ(TaskCount, 1);
}

TEST_F(HelpStore, RecordsOfEndedTasksAreGivenBackAtTheNextHelpFile) {
    auto& heap = system.kernel().globalHeap();
    WORD blocks = heap.blockCount();
    // Far more tasks than the table has entries, one after another: each finds room.
    for (int i = 0; i < 2 * MAX_HELP_TASKS; i++)
        InTask([&] { ASSERT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0) << i; });
    EXPECT_EQ(TaskCount, 1);
    // Only the last ended task's record is left, until the next registration.
    EXPECT_EQ(heap.blockCount(), blocks + 2);
    InTask([&] { ASSERT_EQ(SETHELPFILE("C:\\OTHER.HLP"), 0); });
    EXPECT_EQ(TaskCount, 1);
    EXPECT_EQ(Path(TaskHelpTable[0]), "C:\\OTHER.HLP");
}

TEST_F(HelpStore, AFullTableOfLiveTasksRefusesFurtherHelpFiles) {
    // Tasks that register and then wait for their message queue's WM_QUIT.
    std::vector<HTASK> tasks;
    std::vector<WORD> results;
    for (int i = 0; i <= MAX_HELP_TASKS; i++) {
        InTask([&] {
            MSG msg;
            tasks.push_back(GetCurrentTask());
            results.push_back(SETHELPFILE("C:\\HELP\\DEMO.HLP"));
            while (GetMessage(&msg, 0, 0, 0))
                ;
        });
    }
    ASSERT_EQ(results.size(), MAX_HELP_TASKS + 1u);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), MAX_HELP_TASKS);
    EXPECT_EQ(results.back(), 1);
    EXPECT_EQ(TaskCount, MAX_HELP_TASKS);
    for (HTASK task : tasks)
        PostAppMessage(task, WM_QUIT, 0, 0L);
    system.settle();
    // Room again once they have ended.
    InTask([&] { EXPECT_EQ(SETHELPFILE("C:\\HELP\\DEMO.HLP"), 0); });
    EXPECT_EQ(TaskCount, MAX_HELP_TASKS);
}

} // namespace
