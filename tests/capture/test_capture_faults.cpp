// Faults while capturing: memory that cannot be had on the road, an output file that cannot take the
// texts, a watched program that faults, and MSGSCOPE's own windows given to watch.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "capture_fixture.h"

namespace capture {
namespace {

class Faults : public CaptureTest {
  protected:
    bool clearWindow() { return desk.run(desk.activateMain() + "key Alt+W\nkey C\n"); }
    void expectAlive() {
        EXPECT_TRUE(IsWindow(desk.main));
        EXPECT_EQ(FindWindow(nullptr, "Application Error"), 0);
    }
};

// The road allocates the detail block, then the summary block (the list keeps its copies of the texts
// in its own memory). Either failing drops the message whole; the one after goes through.
TEST_F(Faults, GlobalAllocFailingOnTheRoadDropsTheMessageWhole) {
    desk.burst(480);
    settle();
    ASSERT_EQ(desk.lines(), 401);
    for (unsigned failing : {1u, 2u, 3u}) {
        SCOPED_TRACE(failing);
        desk.burst(1, 0); // WM_KEYDOWN
        ASSERT_EQ(desk.lastLine(), "WM_KEYDOWN");
        desk.system().kernel().globalHeap().failNthAllocation(failing);
        desk.burst(1, 6); // WM_USER+7
        desk.system().kernel().globalHeap().failNthAllocation(0);
        settle();
        EXPECT_EQ(desk.lastLine(), failing <= 2 ? "WM_KEYDOWN" : "WM_USER+7");
        EXPECT_EQ(desk.lines(), 401);
        expectOneBlockPerLine();
    }
    // Below the limit too: nothing is attached to a line that was never made.
    ASSERT_TRUE(clearWindow());
    for (unsigned failing : {1u, 2u}) {
        desk.system().kernel().globalHeap().failNthAllocation(failing);
        desk.burst(1, 6);
        desk.system().kernel().globalHeap().failNthAllocation(0);
    }
    settle();
    EXPECT_EQ(desk.lines(), 0);
    expectStillLogging();
    expectOneBlockPerLine();
}

// A file that cannot be created is not reported, but no text is lost to it either: the log stays a
// list, nothing leaks, and the same name is tried again at the next OK.
TEST_F(Faults, OutputFileThatCannotBeCreatedLeavesTheLogAList) {
    ASSERT_TRUE(desk.setOptions("", "C:\\NODIR\\OUT.LOG")) << desk.report();
    expectStillLogging();
    expectOneBlockPerLine();
    expectAlive();
    std::filesystem::create_directory(desk.drive() / "NODIR");
    ASSERT_TRUE(desk.setOptions("", "C:\\NODIR\\OUT.LOG")) << desk.report();
    const INT listed = desk.lines();
    desk.burst(64);
    settle();
    EXPECT_EQ(desk.lines(), listed) << "the texts go to the file now";
    EXPECT_GT(std::filesystem::file_size(desk.drive() / "NODIR" / "OUT.LOG"), 0u);
    expectOneBlockPerLine();
}

TEST_F(Faults, OutputFileOnAFullDiskLosesTextsAndTakesThemAgainWithRoom) {
    ASSERT_TRUE(desk.setOptions("", "C:\\FULL.LOG")) << desk.report();
    // The disk is full at 4 KiB: writes past it fail (SIGXFSZ ignored, as a full disk raises none).
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit full = before;
    full.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &full);
    for (int round = 0; round < 10; round++)
        desk.burst(64, static_cast<WORD>(round));
    settle();
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &old, nullptr);
    const auto file = desk.drive() / "FULL.LOG";
    EXPECT_LE(std::filesystem::file_size(file), 4096u);
    EXPECT_EQ(desk.lines(), 0);
    expectOneBlockPerLine();
    expectAlive();

    // Room again: the next texts are written whole.
    const auto size = std::filesystem::file_size(file);
    desk.burst(1, 6);
    settle();
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.substr(size, 11), "WM_USER+7\r\n");
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");

    ASSERT_TRUE(desk.setOptions("", "")) << desk.report();
    expectStillLogging();
}

TEST_F(Faults, OutputFileOnADriveThatWentAway) {
    ASSERT_TRUE(desk.setOptions("", "C:\\GONE.LOG")) << desk.report();
    desk.burst(8);
    std::filesystem::remove_all(desk.drive());
    desk.burst(64);
    settle();
    EXPECT_EQ(desk.lines(), 0);
    expectOneBlockPerLine();
    expectAlive();
    ASSERT_TRUE(desk.setOptions("", "")) << desk.report();
    expectStillLogging();
}

// Two watched programs; one faults. Only it ends, and the other goes on being logged.
class WatchedFault : public Faults {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Faults::SetUp());
        other = desk.startAnother();
        ASSERT_NE(other, 0) << desk.report();
        otherTarget = static_cast<HWND>(SendMessage(other, CP_TARGET, 0, 0));
        ASSERT_TRUE(desk.watchByNumber(otherTarget)) << desk.report();
        settle();
        base = desk.liveBlocks();
        selectors = desk.system().kernel().selectors().liveCount();
    }
    void expectOnlyTheFaultyOneEnded() {
        ASSERT_TRUE(desk.run("expect window \"Application Error\"\nkey Enter\n")) << desk.report();
        EXPECT_FALSE(IsWindow(desk.capMain));
        EXPECT_TRUE(IsWindow(other));
        expectAlive();
        // The dead program's memory went with it; the log's blocks are MSGSCOPE's own.
        base = desk.liveBlocks() - desk.lines();
        selectors = desk.system().kernel().selectors().liveCount() - desk.lines();
        expectStillLogging(otherTarget);
        expectOneBlockPerLine();
    }
    std::string handle(HWND hwnd) { return std::to_string(static_cast<INT>(hwnd)) + " "; }

    HWND other = 0;
    HWND otherTarget = 0;
};

TEST_F(WatchedFault, InsideItsOwnMessageHandling) {
    PostMessage(desk.target, CP_FAULT, 0, 0);
    settle();
    // Retrieved and captured first, then the fault in the window procedure.
    EXPECT_EQ(desk.lastLine(), handle(desk.target) + "WM_USER+102");
    expectOnlyTheFaultyOneEnded();
}

TEST_F(WatchedFault, InsideAHookOfItsOwn) {
    ASSERT_EQ(SendMessage(desk.capMain, CP_HOOK, 0, 0), 1);
    SendMessage(desk.target, CP_HOOKPROBE, 0, 0);
    settle();
    expectOnlyTheFaultyOneEnded();
}

// Records whose pointers lead nowhere are described as unreadable; MSGSCOPE does not fault.
TEST_F(WatchedFault, WithRecordsThatCannotBeRead) {
    SendMessage(desk.capMain, CP_BADPOINTER, 0, 0);
    settle();
    EXPECT_EQ(desk.lines(), 3);
    expectAlive();
    EXPECT_TRUE(IsWindow(desk.capMain));
    expectStillLogging(otherTarget);
    expectOneBlockPerLine();
}

// MSGSCOPE's own windows: watching never feeds on its own logging. A quiet desktop logs nothing more
// after a while, whatever is watched.
class OwnWindows : public Faults {
  protected:
    void expectQuiet() {
        ASSERT_TRUE(desk.run("wait 1000\n")) << desk.report();
        const INT settled = desk.lines();
        ASSERT_TRUE(desk.run("wait 1000\n")) << desk.report();
        EXPECT_EQ(desk.lines(), settled);
        expectAlive();
    }
};

TEST_F(OwnWindows, AllWindows) {
    ASSERT_TRUE(desk.watchAll()) << desk.report();
    expectQuiet();
    const INT before = desk.lines();
    desk.burst(CP_MIX_SIZE);
    settle();
    EXPECT_EQ(desk.lines(), before + CP_MIX_SIZE - 1);
    // Its own windows' traffic stays out: the list's own lines and the menu work give none.
    ASSERT_TRUE(desk.run(desk.activateMain() + "key Alt+W\nkey Esc\nkey Esc\n")) << desk.report();
    expectQuiet();
}

TEST_F(OwnWindows, MainWindowAndLogListByNumber) {
    ASSERT_TRUE(desk.watchByNumber(desk.main)) << desk.report();
    ASSERT_TRUE(desk.watchByNumber(desk.list)) << desk.report();
    ASSERT_TRUE(desk.run(desk.activateMain() + "key Alt+W\nkey Esc\nkey Esc\n")) << desk.report();
    expectQuiet();
    EXPECT_EQ(desk.lines(), 0);
}

TEST_F(OwnWindows, DetailPopupByNumber) {
    desk.burst(CP_MIX_SIZE);
    settle();
    // A click on the first line opens the popup beside the log.
    POINT p{8, 4};
    ClientToScreen(desk.list, &p);
    ASSERT_TRUE(desk.run("move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nclick\nwait 600\n"))
        << desk.report();
    HWND popup = FindWindow("MXShowMessage", nullptr);
    ASSERT_NE(popup, 0);
    ASSERT_TRUE(desk.watchByNumber(popup)) << desk.report();
    expectQuiet();
    // New lines while the popup is watched and shown: each burst adds its own lines and then stops.
    for (int round = 0; round < 5; round++) {
        desk.burst(CP_MIX_SIZE);
        settle();
    }
    expectQuiet();
}

// The picker holds the mouse while it is open, so it is watched with all windows.
TEST_F(OwnWindows, PickerWithAllWindows) {
    ASSERT_TRUE(desk.watchAll()) << desk.report();
    ASSERT_TRUE(desk.run(desk.activateMain() + "key Alt+W\nkey W\n")) << desk.report();
    ASSERT_NE(FindWindow("MXShowDetails", nullptr), 0);
    expectQuiet();
}

} // namespace
} // namespace capture
