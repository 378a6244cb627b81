// The serial ports in the session loop: notifications fall due on the virtual clock at their own time.
#include <gtest/gtest.h>

#include "session/system.h"
#include "windows.h"

using namespace win16::session;

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(CommSession, AReceiveTimeoutFallsDueAtItsOwnTimeWhenTheClockJumps) {
    System system;
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "CommSessionWindow";
    RegisterClass(&wc);
    HWND window = CreateWindow("CommSessionWindow", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, 0);
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    ASSERT_TRUE(EnableCommNotification(1, window, 8, -1));

    DWORD sent = GetTickCount();
    ASSERT_EQ(WriteComm(0, "ab", 2), 2);
    system.pass(5000);
    MSG m{};
    ASSERT_TRUE(PeekMessage(&m, window, WM_COMMNOTIFY, WM_COMMNOTIFY, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(WPARAM(m.wParam), 1);
    EXPECT_EQ(LPARAM(m.lParam), CN_RECEIVE);
    EXPECT_EQ(DWORD(m.time), sent + win16::comm::kReceiveTimeoutMs);
    EXPECT_FALSE(PeekMessage(&m, window, WM_COMMNOTIFY, WM_COMMNOTIFY, PM_REMOVE | PM_NOYIELD));
    CloseComm(0);
    CloseComm(1);
}

} // namespace
