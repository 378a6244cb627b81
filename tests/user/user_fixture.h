// A kernel, a GDI and a user layer of their own for each test, on a virtual clock, plus a recorder
// that writes down every message a window is sent or retrieves, through hooks as a spy sees them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace usertest {

struct Seen {
    enum Kind : BYTE { Sent, Retrieved };
    Kind kind;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HTASK task; // the task the hook ran on
};

// Everything the hooks saw, in order. Plain globals: hook procedures are plain functions.
inline std::vector<Seen> seen;
inline HHOOK sendHook = 0;
inline HHOOK getHook = 0;

inline LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    seen.push_back({Seen::Sent, cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam, GetCurrentTask()});
    return CallNextHookEx(sendHook, code, wParam, lParam);
}

inline LRESULT CALLBACK RecordRetrieved(INT code, WPARAM wParam, LPARAM lParam) {
    MSG m = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
    seen.push_back({Seen::Retrieved, m.hwnd, m.message, m.wParam, m.lParam, GetCurrentTask()});
    return CallNextHookEx(getHook, code, wParam, lParam);
}

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class UserTest : public ::testing::Test {
  protected:
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};

    void SetUp() override { seen.clear(); }
    void TearDown() override {
        stopRecording();
        kernel.scheduler().shutdown();
    }

    void record() {
        sendHook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
        getHook = SetWindowsHookEx(WH_GETMESSAGE, RecordRetrieved, 0, 0);
        seen.clear();
    }
    void stopRecording() {
        if (sendHook) UnhookWindowsHookEx(sendHook);
        if (getHook) UnhookWindowsHookEx(getHook);
        sendHook = getHook = 0;
    }

    static ATOM registerClass(const char* name, WNDPROC proc = PlainProc, UINT style = 0, INT wndExtra = 0) {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = wndExtra;
        wc.lpszClassName = name;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        return RegisterClass(&wc);
    }

    // Retrieves and dispatches whatever the calling context has queued.
    static int pump(HWND filter = 0) {
        MSG m;
        int n = 0;
        while (PeekMessage(&m, filter, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
            ++n;
        }
        return n;
    }

    // Starts a task and lets it run until it waits.
    HTASK startTask(const char* name, std::function<int()> body) {
        HTASK t = kernel.scheduler().createTask(win16::kernel::TaskSpec{name}, std::move(body));
        kernel.scheduler().runUntilIdle();
        return t;
    }
    void runTasks() { kernel.scheduler().runUntilIdle(); }
};

// The message numbers a window saw in order, of one kind, leaving out the ones listed.
inline std::vector<UINT> MessagesTo(HWND hwnd, Seen::Kind kind = Seen::Sent, std::vector<UINT> skip = {}) {
    std::vector<UINT> out;
    for (const Seen& s : seen)
        if (s.hwnd == hwnd && s.kind == kind && std::find(skip.begin(), skip.end(), s.message) == skip.end())
            out.push_back(s.message);
    return out;
}

} // namespace usertest
