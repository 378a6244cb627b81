// A whole headless system with windows made by the test itself (on the host, outside every task), and
// a look at the screen's pixels.
#pragma once

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "session/system.h"
#include "user/windows/user_layer.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace desktop_test {

// What the test windows were sent, and how they answer WM_QUERYOPEN.
struct Journal {
    std::vector<UINT> messages;
    BOOL queryOpen = TRUE;
};

inline Journal& TheJournal() {
    static Journal journal;
    return journal;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TheJournal().messages.push_back(message);
    if (message == WM_QUERYOPEN) return TheJournal().queryOpen;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TheJournal() = Journal{};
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

    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }
    win16::user::Window& W(HWND hwnd) { return *system.user().windows().find(hwnd); }

    win16::session::System system;
};

} // namespace desktop_test
