// A GDI on a small screen and a window manager stand-in that tests arrange by hand.
#pragma once

#include <map>

#include <gtest/gtest.h>

#include "gdi/gdi_layer.h"
#include "gdi/window_surfaces.h"
#include "win16/gdi.h"

namespace gdi_test {

using win16::gdi::Box;
using win16::gdi::Region;

// Windows as plain boxes in Z order (first is topmost), no parents: enough for a DC's clip.
class FakeWindows : public win16::gdi::WindowSurfaces {
  public:
    struct Window {
        HWND hwnd;
        Box window;
        Box client;
    };
    std::vector<Window> zOrder;

    bool isWindow(HWND hwnd) const override { return find(hwnd) != nullptr; }
    Box windowBox(HWND hwnd) const override { return find(hwnd)->window; }
    Box clientBox(HWND hwnd) const override { return find(hwnd)->client; }
    Region visibleRegion(HWND hwnd, win16::gdi::WindowArea area, win16::gdi::Children) const override {
        const Window* w = find(hwnd);
        Region r(area == win16::gdi::WindowArea::Client ? w->client : w->window);
        for (const Window& above : zOrder) {
            if (above.hwnd == hwnd) break;
            r = r.subtract(above.window);
        }
        return r;
    }

  private:
    const Window* find(HWND hwnd) const {
        for (const Window& w : zOrder)
            if (w.hwnd == hwnd) return &w;
        return nullptr;
    }
};

class GdiTest : public ::testing::Test {
  protected:
    GdiTest() : gdi(64, 48) { gdi.setWindowSurfaces(&windows); }

    COLORREF Screen(int x, int y) { return win16::gdi::ColorFromPixel(gdi.screen().at(x, y)); }
    void ClearScreen(COLORREF c) {
        HDC dc = GetDC(0);
        RECT all{0, 0, 64, 48};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &all, b);
        DeleteObject(b);
        ReleaseDC(0, dc);
    }
    // Pixels of the screen that differ from `background`, as a box; empty when none.
    Box Painted(COLORREF background) {
        Box b{1000, 1000, -1000, -1000};
        for (int y = 0; y < gdi.screen().height(); ++y)
            for (int x = 0; x < gdi.screen().width(); ++x)
                if (Screen(x, y) != background) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1);
                    b.bottom = std::max(b.bottom, y + 1);
                }
        return b.empty() ? Box{} : b;
    }

    FakeWindows windows;
    win16::gdi::Gdi gdi;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

} // namespace gdi_test
