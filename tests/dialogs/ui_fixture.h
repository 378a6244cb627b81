// A whole headless system with an owner window made on the host, real input through the system queue,
// and a recording hook that writes down what the owner and the dialogs are sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "session/system.h"
#include "user/ui/ui_layer.h"
#include "windows.h"

namespace uitest {

struct Sent {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Sent> sent;
inline std::vector<Sent> posted; // what reached the owner's procedure from its queue
inline HHOOK hook = 0;
inline std::string lastDialogCaption;     // the caption of the last window told WM_INITDIALOG
inline std::vector<DRAWITEMSTRUCT> drawn; // the records of WM_DRAWITEM, read while they were valid
inline HWND owner = 0;
// Run on each WM_ENTERIDLE the owner hears: the next piece of a test's input.
inline std::vector<std::function<void()>> idleSteps;

inline LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    sent.push_back({cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam});
    if (cwp.message == WM_DRAWITEM)
        drawn.push_back(FarPtr<DRAWITEMSTRUCT>(static_cast<SEGPTR>(cwp.lParam)).read());
    if (cwp.message == WM_INITDIALOG) {
        char caption[64] = {};
        GetWindowText(cwp.hwnd, caption, sizeof caption);
        lastDialogCaption = caption;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ENTERIDLE:
        if (!idleSteps.empty()) {
            auto step = idleSteps.front();
            idleSteps.erase(idleSteps.begin());
            step();
        }
        return 0;
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_CHAR: posted.push_back({hwnd, message, wParam, lParam}); break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class UiTest : public ::testing::Test {
  protected:
    win16::session::System system;
    std::unique_ptr<win16::user::UiLayer> ownUi;

    void SetUp() override {
        if (!win16::user::UiLayer::tryCurrent()) ownUi = std::make_unique<win16::user::UiLayer>();
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "UiOwner";
        RegisterClass(&wc);
        sent.clear();
        posted.clear();
        idleSteps.clear();
        drawn.clear();
    }
    void TearDown() override {
        if (hook) UnhookWindowsHookEx(hook);
        hook = 0;
        owner = 0;
        sent.clear();
        posted.clear();
        idleSteps.clear();
    }

    HWND makeOwner(HMENU menu = 0) {
        owner = CreateWindow("UiOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, 0, menu,
                             0, 0);
        pump();
        return owner;
    }
    void record() {
        hook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
        sent.clear();
    }

    static void pump() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    void key(BYTE vk) {
        system.user().postKey(vk, 0, true);
        system.user().postKey(vk, 0, false);
    }
    void keyWith(BYTE modifier, BYTE vk) {
        system.user().postKey(modifier, 0, true);
        key(vk);
        system.user().postKey(modifier, 0, false);
    }
    void click(INT x, INT y) {
        system.user().advanceClock(1000);
        system.user().postMouseMove(x, y);
        system.user().postButton(win16::user::MouseButton::Left, true);
        system.user().postButton(win16::user::MouseButton::Left, false);
    }

    static std::vector<Sent> Of(UINT message, HWND to = 0) {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.message == message && (!to || s.hwnd == to)) out.push_back(s);
        return out;
    }
};

// Builds a DIALOG template in Windows 3.1's layout.
class TemplateBuilder {
  public:
    TemplateBuilder(DWORD style, INT x, INT y, INT cx, INT cy, const std::string& caption, WORD points = 0,
                    const std::string& face = "") {
        dword(style | (points ? 0x40 : 0));
        countAt_ = bytes_.size();
        bytes_.push_back(0);
        word(x), word(y), word(cx), word(cy);
        bytes_.push_back(0); // no menu
        text("");            // the dialog class
        text(caption);
        if (points) word(points), text(face);
    }
    TemplateBuilder& control(BYTE cls, const std::string& caption, WORD id, DWORD style, INT x, INT y, INT cx,
                             INT cy) {
        word(x), word(y), word(cx), word(cy), word(id);
        dword(style | WS_CHILD | WS_VISIBLE);
        bytes_.push_back(cls);
        text(caption);
        bytes_.push_back(0);
        ++bytes_[countAt_];
        return *this;
    }
    const std::vector<BYTE>& bytes() const { return bytes_; }
    // A far copy, as LoadResource gives it.
    HGLOBAL block() const {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes_.size()));
        FarPtr<void> p = GlobalLock(h);
        std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(bytes_.size()), win16::Access::Write),
                    bytes_.data(), bytes_.size());
        GlobalUnlock(h);
        return h;
    }

  private:
    void word(INT v) {
        bytes_.push_back(static_cast<BYTE>(v & 0xFF));
        bytes_.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
    }
    void dword(DWORD v) {
        word(static_cast<INT>(v & 0xFFFF));
        word(static_cast<INT>(v >> 16));
    }
    void text(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    std::vector<BYTE> bytes_;
    std::size_t countAt_ = 0;
};

constexpr BYTE kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83;

} // namespace uitest
