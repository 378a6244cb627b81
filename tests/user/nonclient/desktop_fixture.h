// A whole headless system with windows made by the test itself (on the host, outside every task), whose
// procedure reports to the recorder what reaches it, and a look at the screen's pixels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "support/system_test.h"
#include "support/whole_system.h"
#include "user/windows/user_layer.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace desktop_test {

using win16::testing::MessageKind;

// How the test windows answer WM_QUERYOPEN.
inline BOOL queryOpen = TRUE;

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    win16::testing::MessageRecorder::Received(hwnd, message, wParam, lParam);
    if (message == WM_QUERYOPEN) return queryOpen;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DesktopTest : public win16::testing::SystemTest<win16::testing::WholeSystem> {
  protected:
    void SetUp() override {
        queryOpen = TRUE;
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "DesktopTest";
        wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    HWND Make(DWORD style, INT x, INT y, INT cx, INT cy, const char* title = "Test", DWORD exStyle = 0) {
        HWND hwnd = CreateWindowEx(exStyle, "DesktopTest", title, style, x, y, cx, cy, 0, 0, 0, 0);
        EXPECT_NE(hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        system.settle();
        return hwnd;
    }
    // The message numbers the test windows received, in order.
    std::vector<UINT> received() const { return recorder.messages(MessageKind::Received); }
    bool received(UINT message) const { return !recorder.of(message, 0, MessageKind::Received).empty(); }

    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }
    win16::user::Window& W(HWND hwnd) { return *system.user().windows().find(hwnd); }
};

} // namespace desktop_test
