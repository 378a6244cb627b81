// The capture path under a long run: the log's memory stays flat at its limit, in list mode and in
// file mode, and a limit the selectors cannot reach drops messages instead of failing.
#include <vector>

#include "capture_fixture.h"

namespace capture {
namespace {

class Soak : public CaptureTest {};

TEST_F(Soak, ListModeAtTheLimitKeepsExactlyLimitPlusOneDetailBlocks) {
    desk.burst(480); // 7 of the mix's 8 are shown
    settle();
    ASSERT_EQ(desk.lines(), 401);
    expectOneBlockPerLine();
    const WORD atLimit = desk.liveBlocks();
    // Bursts of different sizes, the desktop repainted after each, as a busy program gives them.
    for (int round = 0; round < 300; round++) {
        desk.burst(static_cast<WORD>(1 + round % 64), static_cast<WORD>(round));
        settle();
        if (desk.liveBlocks() != atLimit || desk.lines() != 401) {
            ADD_FAILURE() << "round " << round << ": " << desk.lines() << " lines, "
                          << desk.liveBlocks() - base << " blocks";
            break;
        }
    }
    expectOneBlockPerLine();
    EXPECT_EQ(static_cast<INT>(SendMessage(desk.list, LB_GETCURSEL, 0, 0)), 400);

    // Clear Window frees every line's block.
    ASSERT_TRUE(desk.run(desk.activateMain() + "key Alt+W\nkey C\n")) << desk.report();
    EXPECT_EQ(desk.lines(), 0);
    expectOneBlockPerLine();
}

TEST_F(Soak, FileModeKeepsNoBlockAtAll) {
    ASSERT_TRUE(desk.setOptions("", "C:\\SOAK.LOG")) << desk.report();
    const WORD before = desk.liveBlocks();
    for (int round = 0; round < 200; round++) {
        desk.burst(64, static_cast<WORD>(round));
        settle();
    }
    EXPECT_EQ(desk.liveBlocks(), before);
    EXPECT_EQ(desk.lines(), 0);
    ASSERT_TRUE(desk.setOptions("", "")) << desk.report();
    expectOneBlockPerLine();
    // Each of the 12,800 messages but the hit tests wrote its summary and detail, the last one whole.
    std::ifstream in(desk.drive() / "SOAK.LOG", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t messages = 0;
    for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4))
        messages++;
    EXPECT_EQ(messages, 200u * 64u * 7u / 8u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

// 32767 lines would take more text than a list holds and more selectors than the system has: the log
// fills until the list or the global heap says no, then every further message is dropped whole, and
// capture goes on once room is made.
TEST_F(Soak, TheLargestLimitDropsMessagesWhenTheListIsFull) {
    ASSERT_TRUE(desk.setOptions("32767", "")) << desk.report();
    for (int round = 0; round < 200; round++)
        desk.burst(64, static_cast<WORD>(round));
    settle();
    const INT full = desk.lines();
    EXPECT_GT(full, 1000);
    EXPECT_LT(full, 200 * 64 * 7 / 8);
    expectOneBlockPerLine();
    desk.burst(64);
    settle();
    EXPECT_EQ(desk.lines(), full);
    expectOneBlockPerLine();

    ASSERT_TRUE(desk.run(desk.activateMain() + "key Alt+W\nkey C\n")) << desk.report();
    EXPECT_EQ(desk.lines(), 0);
    expectStillLogging();
    expectOneBlockPerLine();
}

TEST_F(Soak, TheLargestLimitDropsMessagesWhenTheSelectorsRunOut) {
    ASSERT_TRUE(desk.setOptions("32767", "")) << desk.report();
    // Another program's memory leaves room for a few hundred blocks.
    std::vector<HGLOBAL> taken;
    while (desk.system().kernel().selectors().liveCount() < 8191 - 300) {
        HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
        if (!block) break;
        taken.push_back(block);
    }
    const WORD others = static_cast<WORD>(base + taken.size());
    for (int round = 0; round < 20; round++)
        desk.burst(64, static_cast<WORD>(round));
    settle();
    const INT full = desk.lines();
    EXPECT_GT(full, 100);
    EXPECT_LT(full, 300);
    EXPECT_EQ(desk.liveBlocks(), others + full);
    desk.burst(64);
    settle();
    EXPECT_EQ(desk.lines(), full);

    for (HGLOBAL block : taken)
        GlobalFree(block);
    expectOneBlockPerLine();
    expectStillLogging();
    expectOneBlockPerLine();
}

} // namespace
} // namespace capture
