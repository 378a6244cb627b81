// The road of captured messages as a busy program makes them: every message of a burst is logged in
// order, and MSGSCOPE paints the burst once, when its turn comes, not after every message.
#include "capture_fixture.h"

namespace capture {
namespace {

class Road : public CaptureTest {};

TEST_F(Road, ABurstIsLoggedInOrderAndPaintedWhenMsgscopeGetsItsTurn) {
    desk.burst(CP_MIX_SIZE);
    settle();
    std::vector<std::string> lines;
    for (INT i = 0; i < desk.lines(); i++)
        lines.push_back(desk.line(i));
    EXPECT_EQ(lines, (std::vector<std::string>{"WM_KEYDOWN", "WM_CHAR", "WM_KEYUP", "WM_SETFOCUS",
                                               "WM_COMMAND", "WM_USER+7", "WM_SYSKEYDOWN"}));

    desk.burst(480);
    settle();
    ASSERT_EQ(desk.lines(), 401);
    RECT pending{};
    ASSERT_FALSE(GetUpdateRect(desk.list, &pending, FALSE));
    // Each answer went straight back to CAPPROG, so the log has not been painted during the burst.
    desk.burst(64, 3);
    EXPECT_TRUE(GetUpdateRect(desk.list, &pending, FALSE));
    settle();
    EXPECT_FALSE(GetUpdateRect(desk.list, &pending, FALSE));
    EXPECT_EQ(desk.lastLine(), "WM_KEYUP"); // the 64th from place 3
    EXPECT_EQ(static_cast<INT>(SendMessage(desk.list, LB_GETCURSEL, 0, 0)), 400);
    expectOneBlockPerLine();
}

} // namespace
} // namespace capture
