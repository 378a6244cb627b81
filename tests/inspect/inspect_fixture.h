// A whole headless system for the inspection code, with the program's globals it reads and stand-ins for
// the two libraries' exports, and windows made by the test itself (on the host, outside every task).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cuehook/cuehook.h"
#include "inspect.h"
#include "session/system.h"
#include "taphook/taphook.h"

INT pickCount; // the shell's

namespace inspect_test {

// What the program asked of the two libraries.
inline std::vector<std::pair<HWND, HWND>> installed; // INSTALLHOOK(window, receiver)
inline std::vector<std::pair<HWND, DWORD>> windowHelp;

inline INT FakeInstallHook(HWND hwnd, HWND receiver) {
    installed.push_back({hwnd, receiver});
    return 0;
}
inline DWORD FakeSetWindowHelp(HWND hwnd, DWORD context) {
    windowHelp.push_back({hwnd, context});
    return 1;
}

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class InspectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installed.clear();
        windowHelp.clear();
        INSTALLHOOK = FakeInstallHook;
        SETWINDOWHELP = FakeSetWindowHelp;
        pickCount = 0;
        showHandles = 0;
        mainWindow = 0;
        detailPopup = 0;
        frameDrawn = 0;
        Register("InfoTest", PlainProc, 0);
        Register("MXShowDetails", PickerWndProc, 12);
        Register("MXShowMessage", DetailPopupWndProc, 4);
    }

    static void Register(const char* name, WNDPROC proc, INT extra) {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = extra;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = name;
        ASSERT_NE(RegisterClass(&wc), 0) << name;
    }

    HWND Make(const char* title, DWORD style, INT x, INT y, INT cx, INT cy, HWND parent = 0,
              const char* className = "InfoTest") {
        HWND hwnd = CreateWindow(className, title, style, x, y, cx, cy, parent, 0, 0, 0);
        EXPECT_NE(hwnd, 0);
        if (style & WS_VISIBLE) UpdateWindow(hwnd);
        system.settle();
        return hwnd;
    }

    // A far text in a block of its own, as the log's lines hold their details.
    static SEGPTR FarText(const std::string& text) {
        HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, static_cast<DWORD>(text.size() + 1));
        FarPtr<char> p = GlobalLock(block);
        lstrcpy(p, text.c_str());
        return p.value();
    }
    static void FreeFar(SEGPTR text) {
        HGLOBAL block = LOWORD(GlobalHandle(SELECTOROF(text)));
        GlobalUnlock(block);
        GlobalFree(block);
    }

    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }

    win16::session::System system;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kDarkGray = RGB(80, 80, 80);

} // namespace inspect_test
