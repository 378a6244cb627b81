// The capture tests' fixture: MSGSCOPE watching CAPPROG's target by number, and the block accounting
// the checks share.
#pragma once

#include <gtest/gtest.h>

#include "capture_desk.h"

namespace capture {

class CaptureTest : public ::testing::Test {
  protected:
    // Both programs up, the target watched, nothing logged yet; `base` is then the number of live
    // global blocks that are not the log's.
    void SetUp() override {
        ASSERT_TRUE(desk.start()) << desk.report();
        ASSERT_TRUE(desk.watchByNumber(desk.target)) << desk.report();
        desk.system().settle();
        ASSERT_EQ(desk.lines(), 0);
        base = desk.liveBlocks();
        selectors = desk.system().kernel().selectors().liveCount();
    }

    // Every listed line keeps its detail block and nothing else is left: no block and no selector lost.
    void expectOneBlockPerLine() {
        EXPECT_EQ(desk.liveBlocks(), base + desk.lines());
        EXPECT_EQ(desk.system().kernel().selectors().liveCount(), selectors + desk.lines());
    }
    // Capture goes on: the mix's 8 messages give 7 lines (WM_NCHITTEST is not shown by default). The
    // list must be below its limit.
    void expectStillLogging(HWND target = 0) {
        INT before = desk.lines();
        SendMessage(target ? GetParent(target) : desk.capMain, CP_BURST, CP_MIX_SIZE, 0);
        desk.system().settle();
        EXPECT_EQ(desk.lines(), before + CP_MIX_SIZE - 1);
    }
    void settle() { desk.system().settle(); }

    CaptureDesk desk;
    WORD base = 0;
    WORD selectors = 0;
};

} // namespace capture
