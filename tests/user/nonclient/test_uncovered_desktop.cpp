// The desktop shows again wherever a window stops covering it, also when the window shrank, moved or
// went before the desktop had a paint in which it covered that place.
#include <gtest/gtest.h>

#include "gdi/gdi_layer.h"
#include "session/system.h"
#include "windows.h"

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class UncoveredDesktop : public ::testing::Test {
  protected:
    UncoveredDesktop() {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "Panel";
        RegisterClass(&wc);
        system.settle();
    }
    // A white popup shown at once, 200 by 200 at (300, 200).
    HWND Panel() { return CreateWindow("Panel", "", WS_POPUP | WS_VISIBLE, 300, 200, 200, 200, 0, 0, 0, 0); }
    COLORREF Pixel(int x, int y) { return win16::gdi::ColorFromPixel(system.gdi().screen().at(x, y)); }

    win16::session::System system;
};

TEST_F(UncoveredDesktop, WindowShrunkMovedOrGoneBeforeAnyPaint) {
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    struct {
        const char* what;
        void (*change)(HWND);
    } cases[] = {
        {"shrunk", [](HWND w) { SetWindowPos(w, 0, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER); }},
        {"moved", [](HWND w) { SetWindowPos(w, 0, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
        {"destroyed", [](HWND w) { DestroyWindow(w); }},
    };
    for (const auto& c : cases) {
        HWND w = Panel();
        ASSERT_EQ(Pixel(350, 350), RGB(255, 255, 255)) << c.what << ": the panel paints as it appears";
        c.change(w);
        system.settle();
        EXPECT_EQ(Pixel(350, 350), desktop) << c.what;
        if (IsWindow(w)) DestroyWindow(w);
        system.settle();
    }
}

TEST_F(UncoveredDesktop, WindowsOverThePlaceKeepTheirPixels) {
    HWND under = CreateWindow("Panel", "", WS_POPUP | WS_VISIBLE, 320, 320, 60, 60, 0, 0, 0, 0);
    system.settle();
    HWND w = Panel();
    SetWindowPos(w, 0, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    system.settle();
    EXPECT_EQ(Pixel(350, 350), RGB(255, 255, 255)) << "the window below shows, not the desktop";
    EXPECT_EQ(Pixel(450, 450), GetSysColor(COLOR_BACKGROUND));
    DestroyWindow(under);
}

} // namespace
