// A kernel, GDI, window manager and serial ports of their own for each test, on the virtual clock, with
// a host window that collects the WM_COMMNOTIFY messages the ports post.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "comm/comm_layer.h"
#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace commtest {

struct Notice {
    WPARAM port;
    WORD flags;
    bool operator==(const Notice&) const = default;
};

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class CommTest : public ::testing::Test {
  protected:
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    std::unique_ptr<win16::comm::CommLayer> comm;
    HWND window = 0;

    void SetUp() override {
        start();
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "CommTestWindow";
        RegisterClass(&wc);
        window = CreateWindow("CommTestWindow", "ports", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, 0);
    }
    void TearDown() override {
        comm.reset();
        kernel.scheduler().shutdown();
    }

    void start(const std::vector<win16::comm::PortDevice>& devices = {}) {
        comm.reset();
        comm = std::make_unique<win16::comm::CommLayer>(user, devices);
    }

    // What the session loop would post now, as the window retrieves it.
    std::vector<Notice> notices() {
        comm->poll();
        std::vector<Notice> got;
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
            if (m.message == WM_COMMNOTIFY) {
                EXPECT_EQ(HWND(m.hwnd), window);
                EXPECT_EQ(HIWORD(m.lParam), 0);
                got.push_back({m.wParam, LOWORD(m.lParam)});
            }
        return got;
    }

    static COMSTAT Status(INT id, INT* errors = nullptr) {
        COMSTAT s{};
        INT e = GetCommError(id, &s);
        if (errors) *errors = e;
        return s;
    }
};

} // namespace commtest
