// A whole user layer with the control classes for each test, a parent window to hold the controls,
// real input through the system queue, and a recording hook that writes down what the parent is sent
// by its controls (notifications, colour requests, the owner-draw records read while they are valid).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/gdi_layer.h"
#include "kernel/far_stack.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace controlstest {

struct Heard {
    HWND hwnd = 0; // who was sent it
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The record lParam pointed to, for the owner-draw messages.
    DRAWITEMSTRUCT draw{};
    MEASUREITEMSTRUCT measure{};
    DELETEITEMSTRUCT del{};
    COMPAREITEMSTRUCT compare{};

    WORD code() const { return HIWORD(lParam); }
    HWND from() const { return LOWORD(lParam); }
};

inline std::vector<Heard> heard;
inline HHOOK hook = 0;
inline HWND listening = 0; // the parent whose messages are written down

inline LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    if (cwp.hwnd == listening) {
        Heard h{cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam};
        SEGPTR record = static_cast<SEGPTR>(cwp.lParam);
        switch (cwp.message) {
        case WM_DRAWITEM: h.draw = FarPtr<DRAWITEMSTRUCT>(record).read(); break;
        case WM_MEASUREITEM: h.measure = FarPtr<MEASUREITEMSTRUCT>(record).read(); break;
        case WM_DELETEITEM: h.del = FarPtr<DELETEITEMSTRUCT>(record).read(); break;
        case WM_COMPAREITEM: h.compare = FarPtr<COMPAREITEMSTRUCT>(record).read(); break;
        default: break;
        }
        heard.push_back(h);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// What the parent answers: settable per test.
inline LRESULT vkeyAnswer = -1;
inline LRESULT charAnswer = -1;
inline UINT measuredHeight = 20;
inline HBRUSH colourAnswer = 0;      // WM_CTLCOLOR: 0 leaves it to DefWindowProc
inline bool destroyOnNotify = false; // the parent destroys a control the moment it hears from it

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (destroyOnNotify && (message == WM_COMMAND || message == WM_VSCROLL || message == WM_HSCROLL)) {
        HWND from = message == WM_COMMAND ? LOWORD(lParam) : HIWORD(lParam);
        if (from && IsWindow(from)) DestroyWindow(from);
        return 0;
    }
    switch (message) {
    case WM_CTLCOLOR:
        if (colourAnswer) return colourAnswer;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_VKEYTOITEM: return vkeyAnswer;
    case WM_CHARTOITEM: return charAnswer;
    case WM_MEASUREITEM: {
        FarPtr<MEASUREITEMSTRUCT> mi(static_cast<SEGPTR>(lParam));
        MEASUREITEMSTRUCT m = mi.read();
        m.itemHeight = measuredHeight;
        mi.write(m);
        return TRUE;
    }
    case WM_COMPAREITEM: {
        // Owner-drawn values sort by their number.
        COMPAREITEMSTRUCT c = FarPtr<COMPAREITEMSTRUCT>(static_cast<SEGPTR>(lParam)).read();
        return c.itemData1 < c.itemData2 ? -1 : c.itemData1 > c.itemData2 ? 1 : 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class ControlTest : public ::testing::Test {
  protected:
    win16::kernel::Kernel kernel;
    win16::gdi::Gdi gdi{640, 480};
    win16::user::User user{kernel};
    win16::user::controls::ControlLayer controls;
    HWND parent = 0;

    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "ControlParent";
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        // A frameless popup at the screen's origin, so client and screen coordinates agree.
        parent = CreateWindow("ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, 0);
        vkeyAnswer = charAnswer = -1;
        measuredHeight = 20;
        colourAnswer = 0;
        destroyOnNotify = false;
        pump();
        listening = parent;
        hook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
        heard.clear();
    }
    void TearDown() override {
        if (hook) UnhookWindowsHookEx(hook);
        hook = 0;
        listening = 0;
        heard.clear();
        kernel.scheduler().shutdown();
    }

    HWND make(const char* cls, const char* text, DWORD style, INT x, INT y, INT w, INT h, WORD id = 10) {
        HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, id, 0, 0);
        pump();
        return hwnd;
    }

    static int pump() {
        MSG m;
        int n = 0;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
            ++n;
        }
        return n;
    }

    // Screen coordinates; the press and the release go through the system queue.
    // Time passes before each click, so that two never make a double click unless asked to.
    void click(INT x, INT y) {
        user.advanceClock(1000);
        clickNow(x, y);
    }
    void doubleClick(INT x, INT y) {
        click(x, y);
        user.advanceClock(50);
        clickNow(x, y);
    }
    void clickNow(INT x, INT y) {
        user.postMouseMove(x, y);
        user.postButton(win16::user::MouseButton::Left, true);
        user.postButton(win16::user::MouseButton::Left, false);
        pump();
    }
    void press(INT x, INT y) {
        user.advanceClock(1000);
        user.postMouseMove(x, y);
        user.postButton(win16::user::MouseButton::Left, true);
        pump();
    }
    void moveTo(INT x, INT y) {
        user.postMouseMove(x, y);
        pump();
    }
    void release() {
        user.postButton(win16::user::MouseButton::Left, false);
        pump();
    }
    void key(BYTE vk, bool shift = false) {
        if (shift) user.postKey(VK_SHIFT, 0x2A, true);
        user.postKey(vk, 0, true);
        user.postKey(vk, 0, false);
        if (shift) user.postKey(VK_SHIFT, 0x2A, false);
        pump();
    }
    void type(const std::string& text) {
        for (char c : text) {
            bool upper = c >= 'A' && c <= 'Z';
            BYTE vk = static_cast<BYTE>(upper ? c : (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
            key(vk, upper);
        }
    }

  public:
    // For tables of steps that take the fixture.
    void clickAt(INT x, INT y) { click(x, y); }
    void keyDown(BYTE vk) { key(vk); }
    void typeText(const std::string& text) { type(text); }

  protected:
    // The WM_COMMAND notification codes the parent heard from a control, in order.
    static std::vector<WORD> Codes(HWND from) {
        std::vector<WORD> out;
        for (const Heard& h : heard)
            if (h.message == WM_COMMAND && h.from() == from) out.push_back(h.code());
        return out;
    }
    static std::vector<controlstest::Heard> HeardOf(UINT message) {
        std::vector<controlstest::Heard> out;
        for (const controlstest::Heard& h : heard)
            if (h.message == message) out.push_back(h);
        return out;
    }
};

// A far copy of a text that lives as long as the object: what a program passes in lParam.
class FarString {
  public:
    explicit FarString(const std::string& text, DWORD size = 0) {
        size_ = size ? size : static_cast<DWORD>(text.size() + 1);
        block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_);
        ptr_ = GlobalLock(block_);
        std::memcpy(win16::FarResolve(ptr_.value(), size_, win16::Access::Write), text.c_str(),
                    std::min<std::size_t>(text.size() + 1, size_));
    }
    ~FarString() {
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
    FarString(const FarString&) = delete;
    FarString& operator=(const FarString&) = delete;
    LPARAM lp() const { return static_cast<LPARAM>(ptr_.value()); }
    SEGPTR ptr() const { return ptr_.value(); }
    // The text now in the block (a control may have written it).
    std::string text() const {
        std::string out(size_, '\0');
        std::memcpy(out.data(), win16::FarResolve(ptr_.value(), size_, win16::Access::Read), size_);
        return out.substr(0, out.find('\0'));
    }

  private:
    HGLOBAL block_ = 0;
    FarPtr<char> ptr_;
    DWORD size_ = 0;
};

} // namespace controlstest
