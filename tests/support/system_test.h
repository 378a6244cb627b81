// The one fixture of the tests that drive windows: a system made of the layers a suite stands on (see
// layers.h and whole_system.h), the message recorder, and real input through the system queue.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kernel/kernel.h"
#include "support/message_recorder.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace win16::testing {

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Layers: CoreLayers, ControlLayers or WholeSystem; their members (kernel, user, system, ...) are the
// test's own.
template <class Layers> class SystemTest : public ::testing::Test, protected Layers {
  protected:
    MessageRecorder recorder;

    void TearDown() override {
        recorder.stop();
        Layers::shutDown();
    }

    // Writes down what windows are sent and retrieve from now on (only `only`'s, if given).
    void record(MessageRecorder::Hooks hooks = MessageRecorder::Hooks::SentAndRetrieved, HWND only = 0) {
        recorder.start(hooks, only);
    }
    void stopRecording() { recorder.stop(); }

    static ATOM registerClass(const char* name, WNDPROC proc = PlainProc, UINT style = 0, INT wndExtra = 0) {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = wndExtra;
        wc.lpszClassName = name;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        return RegisterClass(&wc);
    }

    // Retrieves and dispatches whatever the calling context has queued; answers how many.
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
        HTASK t =
            Layers::kernelLayer().scheduler().createTask(win16::kernel::TaskSpec{name}, std::move(body));
        Layers::kernelLayer().scheduler().runUntilIdle();
        return t;
    }
    void runTasks() { Layers::kernelLayer().scheduler().runUntilIdle(); }

    // Input in screen coordinates. The post* calls only queue it, for a modal loop to take; the others
    // also pump. Time passes before each click, so that two never make a double click unless asked to.
    void postClick(INT x, INT y) {
        Layers::userLayer().advanceClock(1000);
        postClickNow(x, y);
    }
    void postClickNow(INT x, INT y) {
        Layers::userLayer().postMouseMove(x, y);
        Layers::userLayer().postButton(win16::user::MouseButton::Left, true);
        Layers::userLayer().postButton(win16::user::MouseButton::Left, false);
    }
    void postKey(BYTE vk, bool shift = false) {
        if (shift) Layers::userLayer().postKey(VK_SHIFT, 0x2A, true);
        Layers::userLayer().postKey(vk, 0, true);
        Layers::userLayer().postKey(vk, 0, false);
        if (shift) Layers::userLayer().postKey(VK_SHIFT, 0x2A, false);
    }
    void postKeyWith(BYTE modifier, BYTE vk) {
        Layers::userLayer().postKey(modifier, 0, true);
        postKey(vk);
        Layers::userLayer().postKey(modifier, 0, false);
    }
    void click(INT x, INT y) {
        postClick(x, y);
        pump();
    }
    void clickNow(INT x, INT y) {
        postClickNow(x, y);
        pump();
    }
    void doubleClick(INT x, INT y) {
        click(x, y);
        Layers::userLayer().advanceClock(50);
        clickNow(x, y);
    }
    void press(INT x, INT y) {
        Layers::userLayer().advanceClock(1000);
        Layers::userLayer().postMouseMove(x, y);
        Layers::userLayer().postButton(win16::user::MouseButton::Left, true);
        pump();
    }
    void moveTo(INT x, INT y) {
        Layers::userLayer().postMouseMove(x, y);
        pump();
    }
    void release() {
        Layers::userLayer().postButton(win16::user::MouseButton::Left, false);
        pump();
    }
    void key(BYTE vk, bool shift = false) {
        postKey(vk, shift);
        pump();
    }
    // Letters and digits as keys, capitals with Shift.
    void type(const std::string& text) {
        for (char c : text) {
            bool upper = c >= 'A' && c <= 'Z';
            BYTE vk = static_cast<BYTE>(upper ? c : (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
            key(vk, upper);
        }
    }
};

} // namespace win16::testing
